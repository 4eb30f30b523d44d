// The --trace records, written field by field in the order of the decoder's stages.
#include "CodecTrace.h"

#include <algorithm>
#include <string_view>

#include "CodecTexts.h"

namespace km::codec {
namespace {

// Turns one decoding trace into one line of JSON, appended to a string the caller owns.
// AppendTraceRecord fixes the order of the fields and hands nested parts to the helpers, which
// share nothing but that string. A key brings the comma before it, while lists and arrays place
// the commas between their own elements. The verdict passes through EnglishVerdict before it is
// quoted.
void AppendKey(std::string& text, std::string_view key) {
  // The comma is unconditional, so a call right after an opening brace would give invalid JSON;
  // each object here writes its first key by hand for that reason. The key itself is not escaped.
  text.append(",\"").append(key).append("\":");
}

template <typename TNumbers>
void AppendList(std::string& text, const TNumbers& values) {
  text.push_back('[');
  bool first = true;
  for (const auto value : values) {
    if (!first) text.push_back(',');
    first = false;
    // The cast gives bytes and wider integers the same decimal form: the values 3, 0, 17 become
    // [3,0,17], and an empty list becomes [].
    text.append(std::to_string(static_cast<int>(value)));
  }
  text.push_back(']');
}

void AppendBool(std::string& text, bool value) {
  text.append(value ? "true" : "false");
}

// The verdicts are ASCII sentences with no quotes or backslashes of their own; the escapes keep
// the line valid JSON whatever a template holds.
void AppendString(std::string& text, std::string_view value) {
  text.push_back('"');
  for (const char c : value) {
    // The backslash goes in ahead of the character, so a"b is written as "a\"b".
    if (c == '"' || c == '\\') text.push_back('\\');
    // Control characters are dropped, not escaped, which also keeps a line break from splitting
    // the record. The cast matters where char is signed: without it the bytes of non-ASCII UTF-8
    // text would compare as negative and vanish.
    if (static_cast<unsigned char>(c) < 0x20) continue;
    text.push_back(c);
  }
  text.push_back('"');
}

void AppendBerlekampMassey(std::string& text, const km::trace::TDecodeTrace& trace) {
  text.push_back('[');
  for (std::size_t i = 0; i < trace.BerlekampMassey.size(); ++i) {
    const auto& step = trace.BerlekampMassey[i];
    // Only the first step goes without a leading comma; its "r" key is part of the literal because
    // AppendKey would put a comma after the brace.
    text.append(i == 0 ? "{\"r\":" : ",{\"r\":").append(std::to_string(step.R));
    AppendKey(text, "discrepancy");
    text.append(std::to_string(step.Discrepancy));
    AppendKey(text, "length_before");
    text.append(std::to_string(step.LengthBefore));
    AppendKey(text, "length");
    text.append(std::to_string(step.LengthAfter));
    AppendKey(text, "locator");
    AppendList(text, step.Locator);
    AppendKey(text, "correction");
    AppendList(text, step.Correction);
    AppendKey(text, "length_changed");
    AppendBool(text, step.LengthChanged);
    text.push_back('}');
  }
  text.push_back(']');
}

void AppendEuclid(std::string& text, const km::trace::TDecodeTrace& trace) {
  text.push_back('[');
  for (std::size_t i = 0; i < trace.Euclid.size(); ++i) {
    const auto& step = trace.Euclid[i];
    text.append(i == 0 ? "{\"step\":" : ",{\"step\":").append(std::to_string(step.Step));
    AppendKey(text, "quotient");
    AppendList(text, step.Quotient);
    AppendKey(text, "remainder");
    AppendList(text, step.Remainder);
    AppendKey(text, "auxiliary");
    AppendList(text, step.Auxiliary);
    text.push_back('}');
  }
  text.push_back(']');
}

void AppendValues(std::string& text, const km::trace::TDecodeTrace& trace) {
  text.push_back('[');
  for (std::size_t i = 0; i < trace.Forney.size(); ++i) {
    const auto& term = trace.Forney[i];
    text.append(i == 0 ? "{\"position\":" : ",{\"position\":")
        .append(std::to_string(term.Position));
    // The integer fields share one table, whose order is the order of the keys in the output;
    // "erased" is a boolean and follows on its own.
    const std::pair<std::string_view, int> fields[] = {
        {"x", term.X},         {"evaluator", term.Evaluator}, {"derivative", term.Derivative},
        {"value", term.Value}, {"before", term.Before},       {"after", term.After}};
    for (const auto& [key, value] : fields) {
      AppendKey(text, key);
      text.append(std::to_string(value));
    }
    AppendKey(text, "erased");
    AppendBool(text, term.Erased);
    text.push_back('}');
  }
  text.push_back(']');
}

}  // namespace

std::string EnglishVerdict(const km::trace::TVerdict& verdict) {
  return km::trace::VerdictText(verdict, [](std::string_view russian) {
    const auto& table = texts::kTraceVerdicts;
    // The lookup needs an exact match with the Russian template, so a template reworded on one
    // side only is no longer found, and the verdict then keeps its Russian wording.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const auto& entry) { return entry.first == russian; });
    return std::string(found != table.end() ? found->second : russian);
  });
}

void AppendTraceRecord(std::string& text, std::uint64_t frame, int codeword,
                       const km::trace::TDecodeTrace& trace) {
  text.append("{\"frame\":").append(std::to_string(frame));
  // Codeword 0 is a real index and is written; only a negative value leaves the key out.
  if (codeword >= 0) {
    AppendKey(text, "codeword");
    text.append(std::to_string(codeword));
  }
  AppendKey(text, "erasures");
  AppendList(text, trace.Erasures);
  AppendKey(text, "syndromes");
  AppendList(text, trace.Syndromes);
  AppendKey(text, "erasure_locator");
  AppendList(text, trace.ErasureLocator);
  AppendKey(text, "modified_syndromes");
  AppendList(text, trace.ModifiedSyndromes);
  AppendKey(text, "bm");
  AppendBerlekampMassey(text, trace);
  AppendKey(text, "locator");
  AppendList(text, trace.Locator);
  AppendKey(text, "errata_locator");
  AppendList(text, trace.ErrataLocator);
  AppendKey(text, "euclid");
  AppendEuclid(text, trace);
  AppendKey(text, "euclid_locator");
  AppendList(text, trace.EuclidLocator);
  AppendKey(text, "euclid_agrees");
  AppendBool(text, trace.EuclidAgrees);
  AppendKey(text, "euclid_factor");
  text.append(std::to_string(trace.EuclidFactor));
  AppendKey(text, "roots");
  std::vector<int> roots;
  // The search table is reduced to the positions marked as roots, in the order of its rows.
  for (const auto& row : trace.RootSearch) {
    if (row.Root) roots.push_back(row.Position);
  }
  AppendList(text, roots);
  AppendKey(text, "evaluator");
  AppendList(text, trace.Evaluator);
  AppendKey(text, "values");
  AppendValues(text, trace);
  AppendKey(text, "status");
  text.append(std::to_string(trace.Status));
  AppendKey(text, "verdict");
  AppendString(text, EnglishVerdict(trace.Verdict));
  text.append("}\n");
}

}  // namespace km::codec
