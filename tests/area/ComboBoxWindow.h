// A real combo box in a hidden top-level window, and a way to read back its items.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// The defaulted comparison covers both text and data, so two whole vectors of items can be
// compared in one expectation.
struct ComboItem
{
    std::wstring text;
    DWORD_PTR data;
    bool operator==(const ComboItem&) const = default;
};

class ComboBoxWindow
{
public:
    explicit ComboBoxWindow(DWORD extraStyle = 0)
    {
        // WS_VISIBLE is absent, so the window exists without being shown; it serves as the parent
        // that the WS_CHILD combo box needs.
        m_hParent = CreateWindowExW(0, L"STATIC", L"area", WS_OVERLAPPED, 0, 0, 300, 300,
                                    nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        m_hCombo = CreateWindowExW(0, L"COMBOBOX", L"",
                                   WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | extraStyle, 0, 0,
                                   200, 200, m_hParent, nullptr, GetModuleHandleW(nullptr),
                                   nullptr);
    }
    ~ComboBoxWindow()
    {
        // Destroying the parent destroys its child windows too, so the combo box needs no call of
        // its own.
        if (m_hParent != nullptr)
            DestroyWindow(m_hParent);
    }
    // A copy would hold the same handles and destroy the window twice.
    ComboBoxWindow(const ComboBoxWindow&) = delete;
    ComboBoxWindow& operator=(const ComboBoxWindow&) = delete;

    HWND hwnd() const { return m_hCombo; }

    void Clear() { SendMessageW(m_hCombo, CB_RESETCONTENT, 0, 0); }

    std::vector<ComboItem> Items() const
    {
        std::vector<ComboItem> items;
        LRESULT count = SendMessageW(m_hCombo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i)
        {
            // The reported length leaves out the terminator, and CB_ERR is negative: 2 gives a
            // buffer of 3, an error gives 1.
            LRESULT length = SendMessageW(m_hCombo, CB_GETLBTEXTLEN, i, 0);
            std::wstring text(static_cast<size_t>(length < 0 ? 0 : length) + 1, L'\0');
            SendMessageW(m_hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            // CB_GETLBTEXTLEN may report more than the real length, so the text is cut at its
            // terminator.
            text.resize(wcslen(text.c_str()));
            DWORD_PTR data = static_cast<DWORD_PTR>(SendMessageW(m_hCombo, CB_GETITEMDATA, i, 0));
            items.push_back({std::move(text), data});
        }
        return items;
    }

private:
    HWND m_hParent = nullptr;
    HWND m_hCombo = nullptr;
};
