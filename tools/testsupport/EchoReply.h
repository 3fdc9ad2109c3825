#pragma once
// An ICMP echo answered for a test's stand-in of IcmpSendEcho: the reply
// record and the echoed data written into the caller's reply buffer.
#include <windows.h>
#include <ipexport.h>

#include <cstring>

// Writes a successful reply of data into reply; returns the one reply's count.
inline DWORD AnswerEcho(const void* data, WORD size, void* reply) {
  auto* record = static_cast<ICMP_ECHO_REPLY*>(reply);
  char* echoed = static_cast<char*>(reply) + sizeof(ICMP_ECHO_REPLY);
  std::memcpy(echoed, data, size);
  record->Status = IP_SUCCESS;
  record->DataSize = size;
  record->Data = echoed;
  return 1;
}
