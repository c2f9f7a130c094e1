#include "app/app_model.h"

AppModel::AppModel(AppModelServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_store(m_services.sessionFile.value_or(SessionStore::defaultFile()))
{
}

AppModel::~AppModel() = default;

TestDispatcher *AppModel::dispatcher() const
{
    return m_dispatcher.data();
}

void AppModel::start() {}
void AppModel::setCode(const QString &code)
{
    if (m_code == code)
        return;
    m_code = code;
    emit codeChanged();
}
void AppModel::submitCode() {}
void AppModel::resumeSaved() {}
void AppModel::discardSaved() {}
void AppModel::interrupt() {}

QString closeMessage(const std::optional<QString> &)
{
    return {};
}

void cleanUpAfterSession() {}
