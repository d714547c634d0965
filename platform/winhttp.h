// An HTTPS client in the shape of WinHTTP: a session, a connection to a
// host and port, requests on it. The last error (GetLastError) holds the
// WinHTTP error code of a failed call.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

using HINTERNET = void*;
using INTERNET_PORT = WORD;

constexpr DWORD WINHTTP_ACCESS_TYPE_NO_PROXY = 1;
constexpr DWORD WINHTTP_FLAG_SECURE = 0x00800000;
constexpr DWORD WINHTTP_ADDREQ_FLAG_ADD = 0x20000000;
constexpr DWORD WINHTTP_QUERY_STATUS_CODE = 19;
constexpr DWORD WINHTTP_QUERY_FLAG_NUMBER = 0x20000000;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;

// Error codes of the library.
constexpr DWORD ERROR_WINHTTP_TIMEOUT = 12002;
constexpr DWORD ERROR_WINHTTP_INTERNAL_ERROR = 12004;
constexpr DWORD ERROR_WINHTTP_INVALID_URL = 12005;
constexpr DWORD ERROR_WINHTTP_NAME_NOT_RESOLVED = 12007;
constexpr DWORD ERROR_WINHTTP_OPERATION_CANCELLED = 12017;
constexpr DWORD ERROR_WINHTTP_INCORRECT_HANDLE_TYPE = 12018;
constexpr DWORD ERROR_WINHTTP_INCORRECT_HANDLE_STATE = 12019;
constexpr DWORD ERROR_WINHTTP_CANNOT_CONNECT = 12029;
constexpr DWORD ERROR_WINHTTP_CONNECTION_ERROR = 12030;
constexpr DWORD ERROR_WINHTTP_RESEND_REQUEST = 12032;
constexpr DWORD ERROR_WINHTTP_HEADER_NOT_FOUND = 12150;
constexpr DWORD ERROR_WINHTTP_INVALID_SERVER_RESPONSE = 12152;
constexpr DWORD ERROR_WINHTTP_SECURE_FAILURE = 12175;

HINTERNET WinHttpOpen(const char* agent, DWORD accessType, const char* proxy, const char* proxyBypass, DWORD flags);
HINTERNET WinHttpConnect(HINTERNET session, const char* server, INTERNET_PORT port, DWORD reserved);
HINTERNET WinHttpOpenRequest(HINTERNET connection, const char* verb, const char* path, const char* version,
                             const char* referrer, const char** acceptTypes, DWORD flags);
// Header lines, each ended by CR LF; length -1: up to the terminating zero.
BOOL WinHttpAddRequestHeaders(HINTERNET request, const char* headers, DWORD length, DWORD modifiers);
// The body may come here (optional) or by WinHttpWriteData up to totalLength.
BOOL WinHttpSendRequest(HINTERNET request, const char* headers, DWORD headersLength, const void* optional,
                        DWORD optionalLength, DWORD totalLength, std::uintptr_t context);
BOOL WinHttpWriteData(HINTERNET request, const void* data, DWORD length, DWORD* written);
// Sends what was written and waits for the answer.
BOOL WinHttpReceiveResponse(HINTERNET request, void* reserved);
// WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER into a DWORD.
BOOL WinHttpQueryHeaders(HINTERNET request, DWORD infoLevel, const char* name, void* buffer, DWORD* bufferLength,
                         DWORD* index);
BOOL WinHttpQueryDataAvailable(HINTERNET request, DWORD* available);
BOOL WinHttpReadData(HINTERNET request, void* buffer, DWORD toRead, DWORD* read);
BOOL WinHttpCloseHandle(HINTERNET handle);
// Time limits of a request in ms (0: no limit of that kind).
BOOL WinHttpSetTimeouts(HINTERNET handle, int resolve, int connect, int send, int receive);

// The library's text of one of its error codes; empty when it has none.
std::string WinHttpErrorText(DWORD code);

// A CA file trusted besides the system's store (empty: the system's only).
// Peer and host name are always verified.
void WinHttpSetExtraCaFile(const std::string& path);
