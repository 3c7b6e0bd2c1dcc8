#pragma once
// What the test programs ask of the channel peer (ChannelPeer.exe) and what it answers.
// The peer is started with "/Transmittal:<window>", opens a channel of the game clients'
// form and announces itself to that window with PEER_SUB_HELLO. It echoes every packet
// outside PEER_MAIN back to its sender (mode 0x101, same main, sub and data), from
// wherever it handles the packet: inside the sender's send for a packet it takes at once.
#include <windows.h>

constexpr WORD PEER_MAIN = 0x7A00;

enum : WORD
{
    PEER_SUB_HELLO = 1, // peer -> window of its command line (0x201), no data
    PEER_SUB_RAW = 2,   // -> peer, tagPeerRaw: one hand-made WM_COPYDATA, dwCount times
    PEER_SUB_SEND = 3,  // -> peer, tagPeerSend + data: SendPacket dwCount times, sub + i each
    PEER_SUB_DONE = 4,  // peer -> commander (0x101), tagPeerDone: the command's sends returned
    PEER_SUB_QUIT = 5,  // -> peer, no data: the peer closes its channel and ends
    PEER_SUB_STALL = 6, // -> peer, DWORD milliseconds: the peer sleeps, then reports
};

// Who the hand-made packet names as its sender (wParam).
enum : BYTE
{
    PEER_SENDER_OWN = 0,   // the peer's channel window
    PEER_SENDER_OTHER = 1, // a second window of the peer (tagPeerDone::dwOtherWindow)
    PEER_SENDER_NULL = 2,
};

#pragma pack(push, 1)
struct tagPeerRaw
{
    DWORD dwTarget;     // window to send to; 0: the commander
    DWORD dwData;       // COPYDATASTRUCT.dwData
    DWORD cbData;       // bytes delivered; the head's first min(8, cbData) bytes, then cbFill
    WORD wVersion;
    WORD wPacketSize;
    WORD wMainCmdID;
    WORD wSubCmdID;
    BYTE cbFill;
    BYTE bySender;      // PEER_SENDER_*
    BYTE bNullData;     // lpData null (cbData still as given)
    DWORD dwCount;
};

struct tagPeerSend
{
    DWORD dwTarget;     // window to send to; 0: the commander
    DWORD dwMode;       // dwData of the packets
    WORD wMainCmdID;
    WORD wSubCmdID;     // of the first packet; the i-th carries wSubCmdID + i
    DWORD dwCount;
    DWORD dwDataSize;   // of each packet: the data behind this record, or more (then
                        // the bytes i % 251), to ask for sizes that must be refused
};

struct tagPeerDone
{
    DWORD dwResults;     // bit i: what the i-th send answered (ProcessMessage's result, or
                         // for RAW whether SendMessageTimeout succeeded)
    DWORD dwOtherWindow; // the second window's handle
};
#pragma pack(pop)
