/*
 * Puts the process at the density named by ZARNEL_TEST_DPI by relaunching it. The parent writes
 * the value with DensitySetting, starts a copy of itself with kChildMarker set in the environment
 * it passes on, waits for it, and returns its exit status. DensitySetting restores the user's
 * value only when RunAtRequestedDpi returns, which is after the child has exited. A child that
 * still finds another density reports it and gives up, so it never relaunches itself again.
 */
#include "tests/win32/at_dpi.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace wintest {
namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
constexpr wchar_t kChildMarker[] = L"ZARNEL_TEST_DPI_CHILD";

// The user's density setting for as long as this object lives; the old one afterwards.
class DensitySetting {
 public:
  explicit DensitySetting(DWORD dpi) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &key_, nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD size = sizeof(old_);
    // had_ decides the destructor's path: write the old value back, or delete a value that was not
    // there before.
    had_ = RegQueryValueExW(key_, kLogPixels, nullptr, nullptr, reinterpret_cast<BYTE*>(&old_),
                            &size) == ERROR_SUCCESS;
    Write(dpi);
  }
  ~DensitySetting() {
    if (!key_) return;
    if (had_) {
      Write(old_);
    } else {
      RegDeleteValueW(key_, kLogPixels);
    }
    RegCloseKey(key_);
  }
  DensitySetting(const DensitySetting&) = delete;
  DensitySetting& operator=(const DensitySetting&) = delete;
  bool ok() const { return key_ != nullptr; }

 private:
  void Write(DWORD dpi) {
    RegSetValueExW(key_, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                   sizeof(dpi));
  }
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool had_ = false;
};

}  // namespace

std::optional<int> RunAtRequestedDpi() {
  const char* requested = std::getenv("ZARNEL_TEST_DPI");
  if (!requested || !*requested) return std::nullopt;
  const auto dpi = static_cast<UINT>(std::strtoul(requested, nullptr, 10));
  if (GetDpiForSystem() == dpi) return std::nullopt;
  // A child that reaches this point did not get the density asked for, so it fails rather than
  // starting yet another copy.
  if (GetEnvironmentVariableW(kChildMarker, nullptr, 0) != 0) {
    std::fprintf(stderr, "The system density is %u dpi, not the %u dpi asked for\n",
                 GetDpiForSystem(), dpi);
    return 1;
  }
  // The setting must outlive the child, which reads it when it starts; it is put back when this
  // function returns.
  DensitySetting setting(dpi);
  if (!setting.ok()) {
    std::fprintf(stderr, "The density setting cannot be written\n");
    return 1;
  }
  SetEnvironmentVariableW(kChildMarker, L"1");
  std::wstring commandLine = GetCommandLineW();
  // CreateProcessW may write into its command line, so it gets a writable, zero-terminated copy.
  std::vector<wchar_t> mutableLine(commandLine.begin(), commandLine.end());
  mutableLine.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "The tests could not be started again at %u dpi\n", dpi);
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  // If the exit code cannot be read, the status stays 1 and the run counts as failed.
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

}  // namespace wintest
