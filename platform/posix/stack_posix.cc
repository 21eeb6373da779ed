// The stack walk on POSIX systems: the unwinder's backtrace gives each
// frame's code address and canonical frame address, dladdr its module.
#include <dlfcn.h>
#include <unwind.h>

#include <cstring>

#include "platform/platform.h"

namespace arrasto::platform {
namespace {

struct Walk {
  std::vector<StackFrame>* frames;
  std::size_t max_frames;
  bool full = false;
};

std::string module_file_name(std::uintptr_t code_address) {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(code_address), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  const char* name = info.dli_fname;
  if (const char* slash = std::strrchr(name, '/'); slash != nullptr) name = slash + 1;
  return name;
}

_Unwind_Reason_Code record_frame(_Unwind_Context* context, void* data) {
  Walk& walk = *static_cast<Walk*>(data);
  int before_instruction = 0;
  const std::uintptr_t pc = _Unwind_GetIPInfo(context, &before_instruction);
  // The outermost frame's caller has no code address: the walk ends there.
  if (pc == 0) return _URC_NO_REASON;
  if (walk.frames->size() == walk.max_frames) {
    walk.full = true;
    return _URC_NORMAL_STOP;
  }
  // A return address may lie just past the end of its routine (a call as
  // the last instruction), so the module is looked up one byte before it.
  const std::uintptr_t inside = before_instruction != 0 ? pc : pc - 1;
  StackFrame frame;
  frame.code_address = pc;
  // The unwinder's context of a frame holds the canonical frame address of
  // the frame it came from, which is this frame's stack pointer at the call.
  frame.stack_address = _Unwind_GetCFA(context);
  frame.module_name = module_file_name(inside);
  walk.frames->push_back(std::move(frame));
  return _URC_NO_REASON;
}

}  // namespace

bool capture_frames(std::vector<StackFrame>& frames, std::size_t max_frames) {
  frames.clear();
  Walk walk{&frames, max_frames};
  const _Unwind_Reason_Code end = _Unwind_Backtrace(record_frame, &walk);
  return end == _URC_END_OF_STACK && !walk.full;
}

}  // namespace arrasto::platform
