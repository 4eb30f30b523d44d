// The channel through which the arithmetic cores report a fault that the user must see (the
// logarithm of zero, a division by zero). The windows install a handler that shows a message box;
// without one the text goes to stderr. The faulting operation then goes on with its defined value.
#pragma once

#include <functional>
#include <string_view>

namespace km {

using FaultHandler = std::function<void(std::string_view caption, std::string_view text)>;

// Installs a handler for the whole process and returns the one it replaces. An empty handler
// restores the default (stderr). Safe to call from any thread.
FaultHandler SetFaultHandler(FaultHandler handler);

// Hands the caption and text to the installed handler and returns when it returns.
void RaiseFault(std::string_view caption, std::string_view text);

// Installs a handler for the lifetime of the object, then puts the previous one back.
class ScopedFaultHandler {
 public:
  explicit ScopedFaultHandler(FaultHandler handler)
      : previous_(SetFaultHandler(std::move(handler))) {}
  ~ScopedFaultHandler() { SetFaultHandler(std::move(previous_)); }
  ScopedFaultHandler(const ScopedFaultHandler&) = delete;
  ScopedFaultHandler& operator=(const ScopedFaultHandler&) = delete;

 private:
  FaultHandler previous_;
};

}  // namespace km
