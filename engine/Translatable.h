// Marks a core message that a window shows for Qt's translation tools: lupdate reads
// KM_TRANSLATABLE as QT_TRANSLATE_NOOP, and a window translates the message in that context when
// it shows it. The core itself only ever sees the Russian text.
#pragma once

#define KM_TRANSLATABLE(context, text) text
