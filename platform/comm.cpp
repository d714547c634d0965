// Serial communication: stand-in definitions until the termios layer is in.
#include "platform/comm.h"

#include <cerrno>

#include "platform/system.h"

BOOL GetCommConfig(HANDLE, COMMCONFIG*, DWORD*) { SetLastError(ENOSYS); return FALSE; }
BOOL GetCommState(HANDLE, DCB*) { SetLastError(ENOSYS); return FALSE; }
BOOL SetCommState(HANDLE, const DCB*) { SetLastError(ENOSYS); return FALSE; }
BOOL GetCommTimeouts(HANDLE, COMMTIMEOUTS*) { SetLastError(ENOSYS); return FALSE; }
BOOL SetCommTimeouts(HANDLE, const COMMTIMEOUTS*) { SetLastError(ENOSYS); return FALSE; }
BOOL EscapeCommFunction(HANDLE, DWORD) { SetLastError(ENOSYS); return FALSE; }
BOOL PurgeComm(HANDLE, DWORD) { SetLastError(ENOSYS); return FALSE; }
BOOL ReadFile(HANDLE, void*, DWORD, DWORD* read, void*) {
  if (read) *read = 0;
  SetLastError(ENOSYS);
  return FALSE;
}
