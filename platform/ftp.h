// An FTP client in the shape of WinINet: a session, a connection to a server
// (logged in and checked at connect), its current remote folder, uploads and
// folder listings. The last error (GetLastError) holds the code of a failed
// call; after ERROR_INTERNET_EXTENDED_ERROR the server's answer is in
// InternetGetLastResponseInfo.
//
// A connection keeps one control connection open between calls and logs in
// again by itself when the server has dropped it. Passive mode is always used.
// Explicit TLS (AUTH TLS) is used whenever the server offers it, unless the
// session is set to plain FTP; a session may also require it, and then a
// server without TLS never gets the user name or the password. The server's
// certificate and name are always verified once TLS is on.
#pragma once
#include <string>

#include "platform/types.h"

using HINTERNET = void*;
using INTERNET_PORT = WORD;

inline constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;
inline constexpr DWORD INTERNET_SERVICE_FTP = 1;
inline constexpr DWORD INTERNET_FLAG_PASSIVE = 0x08000000;
inline constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;
inline constexpr DWORD FTP_TRANSFER_TYPE_BINARY = 0x00000002;
inline constexpr INTERNET_PORT INTERNET_DEFAULT_FTP_PORT = 21;

inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

// Codes of the calls below (the Windows numbers).
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
inline constexpr DWORD ERROR_INTERNET_EXTENDED_ERROR = 12003;
inline constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
inline constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
inline constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
inline constexpr DWORD ERROR_INTERNET_LOGIN_FAILURE = 12015;
inline constexpr DWORD ERROR_INTERNET_INVALID_HANDLE = 12017;
inline constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
inline constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
inline constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
// TLS was required and the server does not offer it: nothing was logged in.
inline constexpr DWORD ERROR_INTERNET_INSECURE_FALLBACK_REQUIRED = 12059;
inline constexpr DWORD ERROR_INTERNET_SEC_CERT_CN_INVALID = 12038;
inline constexpr DWORD ERROR_INTERNET_INVALID_CA = 12045;
inline constexpr DWORD ERROR_FTP_DROPPED = 12111;
inline constexpr DWORD ERROR_INTERNET_SECURITY_CHANNEL_ERROR = 12157;

struct WIN32_FIND_DATA {
  DWORD dwFileAttributes;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  char cFileName[260];
};

HINTERNET InternetOpen(const char* agent, DWORD accessType, const char* proxy, const char* proxyBypass, DWORD flags);
// Logs in to the server (FTP service only); fails on a server that cannot be
// reached and on a refused login. The current folder is the login folder.
HINTERNET InternetConnect(HINTERNET session, const char* server, INTERNET_PORT port, const char* user,
                          const char* password, DWORD service, DWORD flags, UINT_PTR context);
// Absolute ("/a/b", '\' taken as '/'), relative ("b", "b/c") or ".." (one
// level up; at the root it stays there). Fails when the server has no such
// folder; ERROR_INVALID_PARAMETER for an empty name.
BOOL FtpSetCurrentDirectory(HINTERNET connection, const char* directory);
// *length: the buffer's size in, the text's length out.
BOOL FtpGetCurrentDirectory(HINTERNET connection, char* directory, DWORD* length);
// Stores the local file under the remote name (no folder part) in the
// current folder.
BOOL FtpPutFile(HINTERNET connection, const char* localFile, const char* remoteFile, DWORD flags, UINT_PTR context);
// The entries of the current folder matching the pattern ("*.*" or null:
// all). "." and ".." are among them in a folder that has anything else,
// as a Unix listing has them; an empty folder has no entries.
// Null with ERROR_NO_MORE_FILES when nothing matches.
HINTERNET FtpFindFirstFile(HINTERNET connection, const char* pattern, WIN32_FIND_DATA* data, DWORD flags,
                           UINT_PTR context);
BOOL InternetFindNextFile(HINTERNET find, WIN32_FIND_DATA* data);
BOOL InternetCloseHandle(HINTERNET handle);
// The last answer of a server on this thread (its code, its text).
BOOL InternetGetLastResponseInfo(DWORD* error, char* buffer, DWORD* length);

// The text of one of the codes above; empty for another code.
std::string InternetErrorText(DWORD code);

// Settings of a session, taken by the connections opened after them.
// tryTls FALSE: plain FTP even when the server offers TLS.
BOOL InternetSetFtpTls(HINTERNET session, BOOL tryTls);
// The same with the third choice: FTP_TLS_REQUIRED refuses a server that
// offers no TLS before the login (ERROR_INTERNET_INSECURE_FALLBACK_REQUIRED),
// and the transfers are encrypted too.
inline constexpr DWORD FTP_TLS_OFF = 0;
inline constexpr DWORD FTP_TLS_TRY = 1;
inline constexpr DWORD FTP_TLS_REQUIRED = 2;
BOOL InternetSetFtpTlsMode(HINTERNET session, DWORD mode);
// TRUE when the connection's control channel is encrypted (the login went
// over TLS); FALSE for plain FTP or a bad handle.
BOOL InternetFtpUsesTls(HINTERNET connection);
// A CA file trusted besides the system's store (empty: the system's only).
BOOL InternetSetExtraCaFile(HINTERNET session, const char* path);
// Limits of a connect and of the wait for one answer or transfer progress, in
// milliseconds (defaults 20 000 and 60 000); a dead server ends the call with
// ERROR_INTERNET_TIMEOUT after them.
BOOL InternetSetTimeouts(HINTERNET session, DWORD connectMs, DWORD receiveMs);
