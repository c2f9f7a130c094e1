#include "system/mac_model_traits.h"

#include <QHash>

#include <initializer_list>

namespace {

// One group of models that share the same traits.
struct ModelGroup {
    MacModelTraits traits;
    std::initializer_list<const char *> identifiers;
};

MacModelTraits laptop(std::optional<int> usbC, int usbA)
{
    MacModelTraits traits;
    traits.laptop = true;
    traits.usbC = usbC;
    traits.usbA = usbA;
    return traits;
}

MacModelTraits desktop(std::optional<int> usbC, int usbA)
{
    MacModelTraits traits;
    traits.usbC = usbC;
    traits.usbA = usbA;
    return traits;
}

template<typename... Flags>
MacModelTraits with(MacModelTraits traits, Flags... flags)
{
    ((traits.*flags = true), ...);
    return traits;
}

constexpr auto HDMI = &MacModelTraits::hdmi;
constexpr auto SDCard = &MacModelTraits::sdCard;
constexpr auto TouchBar = &MacModelTraits::touchBar;
constexpr auto TouchID = &MacModelTraits::touchID;
constexpr auto ForceTouch = &MacModelTraits::forceTouch;
constexpr auto AllInOne = &MacModelTraits::allInOne;

QHash<QString, MacModelTraits> buildTable()
{
    const ModelGroup groups[] = {
        {with(laptop(1, 0), ForceTouch), {"MacBook9,1", "MacBook10,1"}},
        {laptop(0, 2), {"MacBookAir7,1"}},
        {with(laptop(0, 2), SDCard), {"MacBookAir7,2"}},
        {with(laptop(2, 0), TouchID, ForceTouch),
         {"MacBookAir8,1", "MacBookAir8,2", "MacBookAir9,1", "MacBookAir10,1", "Mac14,2",
          "Mac14,15", "Mac15,12", "Mac15,13", "Mac16,12", "Mac16,13"}},
        {with(laptop(0, 2), HDMI, SDCard, ForceTouch),
         {"MacBookPro11,4", "MacBookPro11,5", "MacBookPro12,1"}},
        {with(laptop(2, 0), ForceTouch), {"MacBookPro13,1", "MacBookPro14,1"}},
        {with(laptop(4, 0), TouchBar, TouchID, ForceTouch),
         {"MacBookPro13,2", "MacBookPro13,3", "MacBookPro14,2", "MacBookPro14,3",
          "MacBookPro15,1", "MacBookPro15,2", "MacBookPro15,3", "MacBookPro16,1",
          "MacBookPro16,2", "MacBookPro16,4"}},
        {with(laptop(2, 0), TouchBar, TouchID, ForceTouch),
         {"MacBookPro15,4", "MacBookPro16,3", "MacBookPro17,1", "Mac14,7"}},
        {with(laptop(3, 0), HDMI, SDCard, TouchID, ForceTouch),
         {"MacBookPro18,1", "MacBookPro18,2", "MacBookPro18,3", "MacBookPro18,4", "Mac14,5",
          "Mac14,6", "Mac14,9", "Mac14,10", "Mac15,6", "Mac15,7", "Mac15,8", "Mac15,9",
          "Mac15,10", "Mac15,11", "Mac16,1", "Mac16,5", "Mac16,6", "Mac16,7", "Mac16,8"}},
        {with(laptop(2, 0), HDMI, SDCard, TouchID, ForceTouch), {"Mac15,3"}},
        {with(desktop(4, 2), HDMI), {"Macmini8,1", "Mac14,12"}},
        {with(desktop(2, 2), HDMI), {"Macmini9,1", "Mac14,3"}},
        {with(desktop(5, 0), HDMI), {"Mac16,10", "Mac16,11"}},
        {with(desktop(6, 2), HDMI, SDCard),
         {"Mac13,1", "Mac13,2", "Mac14,13", "Mac14,14", "Mac15,14", "Mac16,9"}},
        {with(desktop(2, 4), SDCard, AllInOne),
         {"iMac18,1", "iMac18,2", "iMac18,3", "iMac19,1", "iMac19,2", "iMac20,1", "iMac20,2"}},
        {with(desktop(4, 4), SDCard, AllInOne), {"iMacPro1,1"}},
        {with(desktop(4, 0), AllInOne), {"iMac21,1"}},
        {with(desktop(2, 0), AllInOne), {"iMac21,2"}},
        {with(desktop(std::nullopt, 0), AllInOne), {"Mac15,4", "Mac15,5", "Mac16,2", "Mac16,3"}},
    };

    QHash<QString, MacModelTraits> table;
    for (const ModelGroup &group : groups) {
        for (const char *identifier : group.identifiers) {
            Q_ASSERT(!table.contains(QLatin1String(identifier)));
            table.insert(QString::fromLatin1(identifier), group.traits);
        }
    }
    return table;
}

// Built once, by the first caller, whatever thread it is on; read-only afterwards.
const QHash<QString, MacModelTraits> &modelTable()
{
    static const QHash<QString, MacModelTraits> table = buildTable();
    return table;
}

} // namespace

std::optional<MacModelTraits> MacModelTraits::lookup(const std::optional<QString> &modelIdentifier)
{
    if (!modelIdentifier)
        return std::nullopt;
    const auto &table = modelTable();
    const auto found = table.constFind(*modelIdentifier);
    if (found == table.cend())
        return std::nullopt;
    return *found;
}
