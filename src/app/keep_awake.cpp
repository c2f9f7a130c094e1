#include "app/keep_awake.h"

KeepAwake::KeepAwake(Begin begin, End end)
    : m_begin(std::move(begin))
    , m_end(std::move(end))
{
}

KeepAwake::~KeepAwake()
{
    stop();
}

void KeepAwake::start()
{
    if (!m_activity && m_begin)
        m_activity = m_begin();
}

void KeepAwake::stop()
{
    if (!m_activity)
        return;
    const Activity activity = *m_activity;
    m_activity.reset();
    if (m_end)
        m_end(activity);
}
