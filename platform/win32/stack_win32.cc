// The stack walk on Windows: RtlCaptureContext gives the calling thread's
// registers, StackWalk64 unwinds frame by frame with the unwind tables of
// each module, and the module of each code address is named by its file
// name.
#include <windows.h>
// dbghelp.h needs windows.h first.
#include <dbghelp.h>

#include "platform/platform.h"

namespace arrasto::platform {
namespace {

// The unwind data and the module of a code address come straight from the
// loaded modules of this process, rather than from dbghelp's own module
// list: that list would have every module's symbols read first, which takes
// seconds, and a traceback needs none of them.
PVOID CALLBACK function_table_entry(HANDLE /*process*/, DWORD64 code_address) {
  DWORD64 image_base = 0;
  return RtlLookupFunctionEntry(code_address, &image_base, nullptr);
}

DWORD64 CALLBACK module_base(HANDLE /*process*/, DWORD64 code_address) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(code_address)),
                          &module)) {
    return 0;
  }
  return reinterpret_cast<std::uintptr_t>(module);
}

std::string module_file_name(DWORD64 code_address) {
  const DWORD64 base = module_base(nullptr, code_address);
  if (base == 0) return {};
  char path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameA(
      reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(base)), path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  const char* name = path;
  for (const char* c = path; *c != '\0'; ++c) {
    if (*c == '\\' || *c == '/') name = c + 1;
  }
  return name;
}

STACKFRAME64 first_frame(const CONTEXT& context) {
  STACKFRAME64 frame{};
  frame.AddrPC.Offset = context.Rip;
  frame.AddrPC.Mode = AddrModeFlat;
  frame.AddrFrame.Offset = context.Rbp;
  frame.AddrFrame.Mode = AddrModeFlat;
  frame.AddrStack.Offset = context.Rsp;
  frame.AddrStack.Mode = AddrModeFlat;
  return frame;
}

// Walks with dbghelp set up for the process; true when the walk came to the
// thread's outermost frame.
bool walk(HANDLE process, std::vector<StackFrame>& frames, std::size_t max_frames) {
  CONTEXT context{};
  context.ContextFlags = CONTEXT_FULL;
  RtlCaptureContext(&context);
  STACKFRAME64 frame = first_frame(context);
  const HANDLE thread = GetCurrentThread();

  while (StackWalk64(IMAGE_FILE_MACHINE_AMD64, process, thread, &frame, &context, nullptr,
                     function_table_entry, module_base, nullptr)) {
    if (frame.AddrPC.Offset == 0) return true;
    if (frames.size() == max_frames) return false;
    StackFrame found;
    found.code_address = static_cast<std::uintptr_t>(frame.AddrPC.Offset);
    found.stack_address = static_cast<std::uintptr_t>(frame.AddrStack.Offset);
    // A return address may lie just past the end of its routine, so the
    // module of an outer frame is looked up one byte before it.
    const DWORD64 inside = frames.empty() ? frame.AddrPC.Offset : frame.AddrPC.Offset - 1;
    found.module_name = module_file_name(inside);
    frames.push_back(std::move(found));
    // The thread's first routine returns nowhere: the walk is at its end.
    if (frame.AddrReturn.Offset == 0) return true;
  }
  return false;
}

}  // namespace

bool capture_frames(std::vector<StackFrame>& frames, std::size_t max_frames) {
  frames.clear();
  const HANDLE process = GetCurrentProcess();
  if (!SymInitialize(process, nullptr, FALSE)) return false;
  const bool complete = walk(process, frames, max_frames);
  SymCleanup(process);
  return complete;
}

}  // namespace arrasto::platform
