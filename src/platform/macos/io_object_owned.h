#pragma once

#include <IOKit/IOKitLib.h>

#include <utility>

// Holds one IOKit object reference this code owns (a service or an iterator
// returned to it) and releases it with IOObjectRelease when it goes.
class IOObjectOwned
{
public:
    explicit IOObjectOwned(io_object_t object = IO_OBJECT_NULL) : m_object(object) {}
    ~IOObjectOwned()
    {
        if (m_object != IO_OBJECT_NULL)
            IOObjectRelease(m_object);
    }
    IOObjectOwned(const IOObjectOwned &) = delete;
    IOObjectOwned &operator=(const IOObjectOwned &) = delete;

    io_object_t get() const { return m_object; }
    explicit operator bool() const { return m_object != IO_OBJECT_NULL; }

private:
    io_object_t m_object;
};
