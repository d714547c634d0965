// Version resources, the system's version and the memory status.
//
// Two files have a version resource here. The program's own file (the name
// GetModuleFileName gives) answers from the build: one string block,
// "040b04E4" (Finnish, code page 1252), whose entries name the product, its
// version (set once, in the project's version number) and its build. The
// system library "kernel32.dll" (any case) answers from the running system:
// one block "040B04B0" with ProductName (the system's name from os-release,
// else the kernel's name), ProductVersion (the system's version from
// os-release, else the kernel's release) and FileVersion (the kernel's
// release). Any other file has none.
//
// GetVersionEx reports the running system as its own platform
// (VER_PLATFORM_UNIX): the major, minor and build numbers are the leading
// numbers of its version (os-release VERSION_ID, else the kernel's release).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/system.h"
#include "platform/types.h"

using SIZE_T = std::size_t;
using DWORDLONG = std::uint64_t;

// ---- The running program's file ----------------------------------------------------
// The program's own path (module null); its length, or 0 and the last error.
// A path cut to the buffer returns size and sets the last error ENOBUFS.
DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD size);

// ---- Version resources -------------------------------------------------------------
// Size of the file's version data; 0 and ERROR_RESOURCE_TYPE_NOT_FOUND when it
// has none. handle gets 0.
inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = ENODATA;
DWORD GetFileVersionInfoSize(const char* file, DWORD* handle);
// Copies the version data (size from GetFileVersionInfoSize) into data.
BOOL GetFileVersionInfo(const char* file, DWORD handle, DWORD size, void* data);
// Finds "\StringFileInfo\<block>\<entry>" in the data (block and entry names
// compared without case); *value points into data at the entry's text and
// *length is its length with the terminating NUL. FALSE when there is no such
// block or entry.
BOOL VerQueryValue(const void* data, const char* subBlock, void** value, UINT* length);

// ---- The system's version ----------------------------------------------------------
inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
inline constexpr DWORD VER_PLATFORM_UNIX = 0x10;

struct OSVERSIONINFO {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  char szCSDVersion[128];
};
struct OSVERSIONINFOEX {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  char szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};
// dwOSVersionInfoSize must be the size of one of the two structures, else
// FALSE with the last error ENOBUFS. The extended one is passed through
// its first member's address, as the system's callers do.
BOOL GetVersionEx(OSVERSIONINFO* info);

inline constexpr DWORD VER_MINORVERSION = 0x1;
inline constexpr DWORD VER_MAJORVERSION = 0x2;
inline constexpr DWORD VER_BUILDNUMBER = 0x4;
inline constexpr DWORD VER_PLATFORMID = 0x8;
inline constexpr DWORD VER_SERVICEPACKMINOR = 0x10;
inline constexpr DWORD VER_SERVICEPACKMAJOR = 0x20;
inline constexpr DWORD VER_SUITENAME = 0x40;
inline constexpr DWORD VER_PRODUCT_TYPE = 0x80;
inline constexpr BYTE VER_EQUAL = 1;
inline constexpr BYTE VER_GREATER = 2;
inline constexpr BYTE VER_GREATER_EQUAL = 3;
inline constexpr BYTE VER_LESS = 4;
inline constexpr BYTE VER_LESS_EQUAL = 5;
inline constexpr BYTE VER_AND = 6;
inline constexpr BYTE VER_OR = 7;
inline constexpr DWORD ERROR_OLD_WIN_VERSION = ENOTSUP;
// Adds the condition for one type bit to the mask.
DWORDLONG VerSetConditionMask(DWORDLONG conditionMask, DWORD typeMask, BYTE condition);
// TRUE when the running system meets every condition the type mask names.
// Major, minor, service-pack major and minor are compared together, in that
// order, under the condition of the first one named. FALSE with
// ERROR_OLD_WIN_VERSION when a condition fails, ERROR_BAD_ARGUMENTS when a
// named type has no condition.
inline constexpr DWORD ERROR_BAD_ARGUMENTS = EINVAL;
BOOL VerifyVersionInfo(OSVERSIONINFOEX* info, DWORD typeMask, DWORDLONG conditionMask);

// ---- Memory ------------------------------------------------------------------------
// Physical memory from the running system; the page file figures are physical
// memory and swap together; the virtual figures are not kept here (0).
struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;  // per cent of physical memory in use
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
};
void GlobalMemoryStatus(MEMORYSTATUS* status);

// ---- The build ---------------------------------------------------------------------
// The program's build date ("Mmm dd yyyy", English month) and time ("hh:mm:ss").
const char* ProgramBuildDate();
const char* ProgramBuildTime();

namespace pftest {
// Memory figures GlobalMemoryStatus gives instead of the system's.
void SetMemoryStatus(DWORD loadPercent, SIZE_T totalBytes, SIZE_T availableBytes);
// The program's version resource missing altogether (or back).
void SetProgramVersionMissing(bool missing);
// One entry of the program's version resource replaced, or missing (nullopt).
void SetProgramVersionEntry(const std::string& name, std::optional<std::string> value);
// The running system as the version services see it: the text of its
// os-release file (empty: there is none) and the kernel's name and release.
void SetRunningSystem(const std::string& osRelease, const std::string& kernelName, const std::string& kernelRelease);
// The build date and time the program reports.
void SetBuildTime(const std::string& date, const std::string& time);
// Everything above back to the build and the running system.
void ResetVersionServices();
}  // namespace pftest
