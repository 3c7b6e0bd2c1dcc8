// What the card and identity-check tests share: a modal dialog that runs the test's script
// once it is open, and a random source that plays back given draws.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// TSelf is the test's own class, which the script is handed.
template <class TDialog, class TSelf>
class CScriptedDialog : public TDialog
{
public:
    using TDialog::TDialog;
    std::function<void(TSelf&)> m_Script;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = TDialog::OnInitDialog();
        ::PostMessageW(this->m_hWnd, ScriptMessage(), 0, 0);
        return bResult;
    }
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == ScriptMessage())
        {
            if (m_Script)
                m_Script(static_cast<TSelf&>(*this));
            *pResult = 0;
            return TRUE;
        }
        return TDialog::OnMessage(message, wParam, lParam, pResult);
    }

private:
    // Registered: no message of the dialog under test can be taken for it.
    static UINT ScriptMessage()
    {
        static const UINT uMessage = ::RegisterWindowMessageW(L"KivTestRunScript");
        return uMessage;
    }
};

// The draws in turn, then again from the first.
inline std::function<int()> Sequence(std::vector<int> draws)
{
    auto state = std::make_shared<std::pair<std::vector<int>, size_t>>(std::move(draws), 0);
    return [state]() { return state->first[state->second++ % state->first.size()]; };
}
