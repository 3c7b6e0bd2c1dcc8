// The add-friend dialog: the user names someone by nickname or by game id; the person is
// looked up among the users of the open rooms (a friend needs a user id, which only a
// room tells), and when found and not yet a friend becomes one in the companion store.
// The dialog ends with IDOK once the friend is stored; bad input or a person not found
// keeps it open with a message box.
#pragma once

#include <windows.h>

#include "lobby/shell/res/FriendsResource.h"
#include "platform-data/rosterly/UserInformation.h"
#include "platform/framework/CString.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

// Where the dialog looks for the person and who hears of a new friend.
struct IFriendFinder
{
    // Null when nobody fits.
    virtual IClientUserItem* FindByGameID(DWORD dwGameID) = 0;
    virtual IClientUserItem* FindByNickName(LPCWSTR pszNickName) = 0;
    virtual void OnFriendAdded(IClientUserItem* pIClientUserItem) = 0;

protected:
    ~IFriendFinder() = default;
};

// Over the room views of the frame's tab bar (every tab after the first).
IFriendFinder* GetRoomFriendFinder();

class CDlgFriendAdd : public CSkinDialog
{
public:
    enum : int { KIND_NICKNAME = 0, KIND_GAME_ID = 1 };

    static constexpr LPCWSTR kNoNameText = L"请输入对方的用户名！";
    static constexpr LPCWSTR kNoIDText = L"请输入正确的用户 ID！";
    static constexpr LPCWSTR kNotFoundText = L"您所在的游戏房间中没有这位用户，请确认后再试！";
    static constexpr LPCWSTR kSelfText = L"不能把自己加为好友！";
    static constexpr LPCWSTR kAlreadyText = L"这位用户已经是您的好友了！";
    static constexpr LPCWSTR kNoStoreText = L"好友资料保存失败，请稍后再试！";

    // Null finder or store: the room finder, the process's companion store.
    explicit CDlgFriendAdd(CWnd* pParent = nullptr, IFriendFinder* pFinder = nullptr,
                           IUserInformation* pUserInformation = nullptr);
    ~CDlgFriendAdd() override;

    // The user id of the friend stored last, 0 before.
    DWORD GetAddedUserID() const { return m_dwAddedUserID; }
    // The text of the last refusal's message box, empty before.
    const CString& GetRefusal() const { return m_strRefusal; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void Refuse(LPCWSTR pszText);

    IFriendFinder* m_pFinder;
    IUserInformation* m_pUserInformation;
    DWORD m_dwAddedUserID = 0;
    CString m_strRefusal;
    CSkinButton m_btOK;
    CSkinButton m_btCancel;
};
