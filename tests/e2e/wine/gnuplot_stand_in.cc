// Stands in for gnuplot for Windows in the wine scenarios, and opens the
// files a plot script names as gnuplot does there: the names are bytes in
// the code page of gnuplot's encoding setting (the system's ANSI code page
// until the script says "set encoding utf8"), turned into UTF-16 and opened
// with the wide functions.
//
// Appends to chamadas.log beside itself, in UTF-8: "script [NAME]" for its
// argument, "curva [NAME] sim|nao" for the file a plot command names and
// whether it opened, and "png [NAME] sim|nao" for the picture a "set output"
// names, which it creates (empty) as gnuplot would.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::wstring to_wide(const std::string& bytes, UINT code_page) {
  const int length = MultiByteToWideChar(code_page, 0, bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                      length);
  return wide;
}

std::string to_utf8(const std::wstring& wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                      nullptr, nullptr);
  return text;
}

// The first string of a command: between apostrophes as it stands, between
// double quotes with gnuplot's escapes (\ooo octal, \\ and \").
std::string first_string(const std::string& line) {
  const std::size_t open = line.find_first_of("'\"");
  if (open == std::string::npos) return {};
  const char quote = line[open];
  std::string text;
  for (std::size_t i = open + 1; i < line.size() && line[i] != quote; ++i) {
    if (quote == '"' && line[i] == '\\' && i + 1 < line.size()) {
      if (line[i + 1] >= '0' && line[i + 1] <= '7' && i + 3 < line.size()) {
        text += static_cast<char>(std::stoi(line.substr(i + 1, 3), nullptr, 8));
        i += 3;
      } else {
        text += line[++i];
      }
      continue;
    }
    text += line[i];
  }
  return text;
}

bool starts_with(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  wchar_t self[MAX_PATH + 1];
  const DWORD self_length = GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
  if (argv == nullptr || argc < 2 || self_length == 0) return 3;
  std::wstring log_name(self, self_length);
  log_name = log_name.substr(0, log_name.find_last_of(L'\\') + 1) + L"chamadas.log";
  FILE* log = _wfopen(log_name.c_str(), L"ab");
  if (log == nullptr) return 4;
  std::fprintf(log, "script [%s]\n", to_utf8(argv[1]).c_str());

  std::ifstream script(argv[1], std::ios::binary);
  UINT code_page = CP_ACP;
  std::string line;
  while (std::getline(script, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (starts_with(line, "set encoding utf8")) code_page = CP_UTF8;
    const bool plot = starts_with(line, "plot ");
    const bool output = starts_with(line, "set out");
    const std::string name = first_string(line);
    if ((!plot && !output) || name.empty()) continue;
    const std::wstring wide = to_wide(name, code_page);
    FILE* file = _wfopen(wide.c_str(), plot ? L"rb" : L"wb");
    std::fprintf(log, "%s [%s] %s\n", plot ? "curva" : "png", to_utf8(wide).c_str(),
                 file != nullptr ? "sim" : "nao");
    if (file != nullptr) std::fclose(file);
  }
  std::fclose(log);
  LocalFree(argv);
  return 0;
}
