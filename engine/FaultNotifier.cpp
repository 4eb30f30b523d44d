// The process-wide fault handler: a mutex guards installation, the handler runs outside it.
#include "FaultNotifier.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace km {
namespace {

// Keeps one handler for the process: SetFaultHandler swaps it, and RaiseFault calls a copy of it
// or, when it is empty, writes to stderr.
std::mutex handler_mutex;
FaultHandler installed_handler;

void WriteToStderr(std::string_view caption, std::string_view text) {
  std::string line;
  line.append(caption).append(": ");
  // Only the carriage return is replaced; line feeds stay, so the text keeps its line breaks.
  for (char c : text)
    line.push_back(c == '\r' ? ' ' : c);
  line.push_back('\n');
  std::fputs(line.c_str(), stderr);
}

}  // namespace

FaultHandler SetFaultHandler(FaultHandler handler) {
  std::lock_guard lock(handler_mutex);
  FaultHandler previous = std::move(installed_handler);
  installed_handler = std::move(handler);
  return previous;
}

void RaiseFault(std::string_view caption, std::string_view text) {
  FaultHandler handler;
  {
    std::lock_guard lock(handler_mutex);
    // Calling a copy lets a handler call SetFaultHandler itself without deadlock.
    handler = installed_handler;
  }
  if (handler) {
    handler(caption, text);
  } else {
    WriteToStderr(caption, text);
  }
}

}  // namespace km
