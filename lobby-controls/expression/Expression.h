// Chat expressions: small animated pictures under the work directory, each with up to
// three shortcut texts (CN, EN, PY) that a chat line writes as "/" + shortcut.
//   <work>\Expression\Expression.INI   section "Expression", keys CN000, EN000, PY000, CN001 ...
//   <work>\Expression\NNN.GIF          the picture of index NNN
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "shared/KivArray.h"
#include "ui/images/GifImage.h"

// Shortcut slots of an expression, in the order they are tried.
enum : int
{
    EXPRESSION_CN = 0,
    EXPRESSION_EN = 1,
    EXPRESSION_PY = 2,
    EXPRESSION_TEXT_COUNT = 3,
    EXPRESSION_TEXT_LENGTH = 8,   // characters per slot, terminator included
};

struct tagExpressionInfo
{
    INT nLength[EXPRESSION_TEXT_COUNT];                               // 0 = absent
    WCHAR szExpression[EXPRESSION_TEXT_COUNT][EXPRESSION_TEXT_LENGTH];  // zero-terminated
};
static_assert(sizeof(tagExpressionInfo) == 60);

class CExpression;

struct tagTranslateResult
{
    INT nStartPos;       // position of the "/"
    INT nDescribeLen;    // from the "/" to the end of the shortcut, the "/" included
    CExpression* pExpressionItem;
};

class COMMONKIT_API CExpression
{
    friend class CExpressionManager;

public:
    CExpression(const CExpression& other);
    CExpression& operator=(const CExpression& other);
    virtual ~CExpression();

    WORD GetIndex() const { return m_wIndex; }
    const tagExpressionInfo& GetExpressionInfo() const { return m_ExpressionInfo; }
    tagExpressionInfo& GetExpressionInfo() { return m_ExpressionInfo; }
    // The picture; one the manager listed is read from its file on this first call.
    CGIFImage& GetExpressionImage();

    // "<work>\Expression\NNN.GIF", cut to wSize characters with its terminator; false only
    // when there is no room for anything (null buffer or size 0).
    bool GetExpressionPath(WCHAR* pszImagePath, WORD wSize) const;
    // False at once when the picture is loaded already (or, for a listed expression, due to
    // be loaded); else keeps index and info and answers whether the picture loaded.
    bool SetExpressionInfo(WORD wIndex, const tagExpressionInfo& ExpressionInfo);

protected:
    CExpression();
    // Keeps index and info; the picture is read when first asked for.
    void BindExpression(WORD wIndex, const tagExpressionInfo& ExpressionInfo);

    WORD m_wIndex;
    CGIFImage m_ExpressionItem;
    tagExpressionInfo m_ExpressionInfo;
    bool m_bPictureDue = false;
};

class COMMONKIT_API CExpressionManager
{
public:
    // The first instance constructed is the process's until it is destroyed.
    CExpressionManager();
    virtual ~CExpressionManager();
    CExpressionManager(const CExpressionManager&) = delete;
    CExpressionManager& operator=(const CExpressionManager&) = delete;

    static CExpressionManager* GetInstance() { return m_pExpressionManager; }

    // Appends the expressions of "<work>\Expression\Expression.INI"; always true. The list
    // is read in one pass; the pictures wait until a picker draws them.
    bool LoadExpression();
    // The same from another list file (the pictures still come from the work directory).
    bool LoadExpression(LPCWSTR pszFileName);

    // The first "/" that starts a shortcut of any expression; lower indexes first, CN
    // before EN before PY, a shortcut matching as a prefix of what follows. False for a
    // null or empty text (result untouched) and when nothing matches (result zeroed).
    bool TranslateString(LPCWSTR pszString, tagTranslateResult& TranslateResult) const;

    WORD GetExpressionCount() const { return static_cast<WORD>(m_ExpressionArray.GetCount()); }
    CExpression* GetExpressionItem(WORD wIndex) const;

protected:
    CKivArray<CExpression*> m_ExpressionArray;

    static CExpressionManager* m_pExpressionManager;
};
