#pragma once
// The two exchanges of the logon server that come before any job's request:
// the challenge on the logon port and the own-address probe on the probe port.
// Both ends (the lobby's mission socket and probe, the stand-in server) take
// them from here.
#include <windows.h>

#include <cstddef>

constexpr WORD PORT_ADDRESS_PROBE = 7600;
constexpr WORD PORT_LOGON_SERVER = 7601;

// Challenge, server -> client, sent once right after the server accepted:
//   main SOCKET_CHALLENGE, sub SOCKET_CHALLENGE, 4 bytes: a signed 32-bit number.
// Answer, client -> server (after whatever the client sent at its link):
//   main SOCKET_CHALLENGE, sub SOCKET_CHALLENGE, 66 bytes: 33 UTF-16 units,
//   MD5 text of the MD5 text of FormatChallengeSum(challenge, addend), with its
//   terminator (CKivEncrypt::MD5Encrypt, applied twice).
// The addend proves the client to the server; it is a setting of both ends,
// CHALLENGE_ADDEND_DEFAULT unless configured.
constexpr WORD SOCKET_CHALLENGE = 0xFFFE;
constexpr size_t CHALLENGE_DATA_SIZE = 4;
constexpr size_t CHALLENGE_ANSWER_CHARS = 33;
constexpr size_t CHALLENGE_ANSWER_SIZE = CHALLENGE_ANSWER_CHARS * sizeof(WCHAR);
constexpr DWORD CHALLENGE_ADDEND_DEFAULT = 0x5D1C0A37;
constexpr size_t CHALLENGE_SUM_CHARS = 12; // "-2147483648" and a terminator

static_assert(CHALLENGE_ANSWER_SIZE == 66);

// The sum with 32-bit wrap-around, taken as signed.
constexpr LONG ChallengeSum(LONG challenge, DWORD addend)
{
    return static_cast<LONG>(static_cast<DWORD>(challenge) + addend);
}

// The sum as signed decimal text (the "%ld" form).
inline void FormatChallengeSum(LONG challenge, DWORD addend, WCHAR text[CHALLENGE_SUM_CHARS])
{
    const LONG sum = ChallengeSum(challenge, addend);
    // Through the unsigned magnitude: negating the smallest LONG would overflow.
    DWORD magnitude = sum < 0 ? 0u - static_cast<DWORD>(sum) : static_cast<DWORD>(sum);
    WCHAR digits[10];
    int count = 0;
    do
    {
        digits[count++] = static_cast<WCHAR>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int n = 0;
    if (sum < 0)
        text[n++] = L'-';
    while (count > 0)
        text[n++] = digits[--count];
    text[n] = 0;
}

// Own-address probe on PORT_ADDRESS_PROBE; the probe service sends no challenge.
//   request, client -> server: main ADDRESS_PROBE_REQUEST_MAIN, sub ..._SUB, no data.
//   answer, server -> client: main ADDRESS_PROBE_ANSWER_MAIN, sub ..._SUB,
//   4 bytes: the client's address as the server sees it, in the Winsock form
//   (in_addr.s_addr: network byte order in memory).
constexpr WORD ADDRESS_PROBE_REQUEST_MAIN = 0;
constexpr WORD ADDRESS_PROBE_REQUEST_SUB = 0;
constexpr WORD ADDRESS_PROBE_ANSWER_MAIN = 0x7FFF;
constexpr WORD ADDRESS_PROBE_ANSWER_SUB = 1;
constexpr size_t ADDRESS_PROBE_ANSWER_SIZE = 4;
