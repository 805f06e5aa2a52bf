#pragma once
// A library the program loads itself, the first time it is needed (libcurl,
// OpenAL), rather than with the program, and the functions it calls, looked
// up by name. Its symbols stay local: they never stand in for anything else
// that is loaded. It is never unloaded, so what was found stays callable.
#include <dlfcn.h>

#include <string>

namespace lumo {

class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) error_ = dlerror();
  }
  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }  // why it did not load
  // Points fn at the library's function `name`, or at nothing.
  template <class Fn>
  void find(Fn& fn, const char* name) {
    fn = handle_ ? reinterpret_cast<Fn>(dlsym(handle_, name)) : nullptr;
    all_found_ = all_found_ && fn != nullptr;
  }
  // Every function asked for so far was there.
  bool all_found() const { return loaded() && all_found_; }

 private:
  void* handle_;
  std::string error_;
  bool all_found_ = true;
};

}  // namespace lumo
