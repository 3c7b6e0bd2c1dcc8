#pragma once
// Exceptions of our framework layer. Thrown and caught by value, so nothing
// has to be deleted by the catcher; catching a CException& takes every kind.
#include <windows.h>

class CException
{
public:
    virtual ~CException() = default;
};

// An index, a count or an argument outside what the operation accepts.
class CInvalidArgException : public CException
{
};

// Memory could not be had, or the size asked for cannot be represented.
class CMemoryException : public CException
{
};
