#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <utility>

// Holds one Core Foundation object that this code owns (it came from a
// function whose name has "Create" or "Copy" in it) and releases it when it
// goes. Objects got from a "Get" function are not owned and never go in here.
template<typename Ref>
class CFOwned
{
public:
    explicit CFOwned(Ref ref = nullptr) : m_ref(ref) {}
    ~CFOwned()
    {
        if (m_ref)
            CFRelease(m_ref);
    }
    CFOwned(CFOwned &&other) noexcept : m_ref(std::exchange(other.m_ref, nullptr)) {}
    CFOwned &operator=(CFOwned &&other) noexcept
    {
        std::swap(m_ref, other.m_ref);
        return *this;
    }
    CFOwned(const CFOwned &) = delete;
    CFOwned &operator=(const CFOwned &) = delete;

    Ref get() const { return m_ref; }
    explicit operator bool() const { return m_ref != nullptr; }

private:
    Ref m_ref;
};
