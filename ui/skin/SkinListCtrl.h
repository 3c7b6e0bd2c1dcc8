// The skinned report list. Every row carries a caller's record as its item data; a derived
// class gives the column texts, row colours, insertion place, cell drawing and sort order
// through the virtual operations below (their order is part of the contract).
#pragma once

#include <windows.h>

#include <map>

#include "platform/framework/CommonCtrls.h"
#include "platform/framework/Geometry.h"
#include "ui/images/BitImage.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinHeaderCtrl.h"
#include "ui/skin/SkinScrollBar.h"
#include "ui/skin/VeneerApi.h"

class VENEER_API CSkinListCtrlAttribute
{
public:
    COLORREF m_crHeadText;
    COLORREF m_crListText;
    COLORREF m_crListBack;
    CBitImage m_ImageHeadL;
    CBitImage m_ImageHeadM;
    CBitImage m_ImageHeadR;

    // Colours 0 and no pictures until Initialization.
    CSkinListCtrlAttribute();
    virtual ~CSkinListCtrlAttribute();
    CSkinListCtrlAttribute(const CSkinListCtrlAttribute&) = delete;
    CSkinListCtrlAttribute& operator=(const CSkinListCtrlAttribute&) = delete;

    // Sets the colours and loads the header pictures afresh, recoloured once.
    bool Initialization(CSkinRenderManager* pSkinRenderManager);
};

class VENEER_API CSkinListCtrl : public CListCtrl
{
public:
    static CSkinListCtrlAttribute m_SkinAttribute;

    CSkinListCtrl();
    ~CSkinListCtrl() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void PreSubclassWindow() override;

    // Nothing happens for a null record, before the window exists or without columns.
    virtual void InsertDataItem(void* pItemData);
    // Rewrites the record's row; inserts it when it has none and bInsert is set.
    virtual void UpdateDataItem(void* pItemData, bool bInsert);
    virtual void UpdateDataItem(void* pItemData);
    virtual void DeleteDataItem(void* pItemData);

    // The list-view comparison: forwards to SortItemData of the list in lParamList.
    static int CALLBACK SortFunction(LPARAM lParam1, LPARAM lParam2, LPARAM lParamList);

    CSkinHeaderCtrl& GetSkinHeaderCtrl() { return m_SkinHeaderCtrl; }

protected:
    // Row index for a new record; the base appends.
    virtual int GetInsertIndex(void* pItemData);
    // <0, 0, >0 for two rows' item data; the base compares the column texts.
    virtual int SortItemData(LPARAM lParam1, LPARAM lParam2, WORD wSubItem, bool bAscendSort);
    // Text of one column for a record into a cleared buffer of wMaxCount WCHARs.
    virtual void ConstructString(void* pItemData, WORD wColumnIndex, WCHAR* pszString, WORD wMaxCount);
    virtual void GetItemColor(LPDRAWITEMSTRUCT lpDrawItemStruct, DWORD& crColorText, DWORD& crColorBack);
    // One cell's content; the base draws the column text.
    virtual void DrawCustomItem(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct, CRect& rcSubItem, int nColumnIndex);

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    BOOL ReflectNotify(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnColumnclick(NMHDR* pNMHDR, LRESULT* pResult);

    // Skins the scroll bars, sets colours and styles and takes over the header.
    void TakeOver();
    int GetColumnCount() const;
    int FindDataItem(void* pItemData) const;
    void WriteRowText(int nItem, void* pItemData, int nColumnCount);

    CSkinScrollBar m_SkinScrollBar;
    CSkinHeaderCtrl m_SkinHeaderCtrl;
    bool m_bAscendSort;

private:
    // Column texts by item data while a column-click sort runs (the base comparison).
    const std::map<LPARAM, CString>* m_pSortTexts = nullptr;
};
