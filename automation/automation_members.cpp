#include "automation/automation_members.h"

#include <numbers>

namespace hollowtype::automation {
namespace {

using namespace members;

// Degrees to radians as the host puts them on the channel, and back with the
// extended-precision factor the CAD automation has always used.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr long double kDegreesPerRadian = 57.29577951308232L;

double Radians(double degrees) { return degrees * kRadiansPerDegree; }
double Degrees(double radians) { return static_cast<double>(radians * kDegreesPerRadian); }

const std::string& Text(const CallValues& values) { return std::get<std::string>(values.at(0)); }
double Real(const CallValues& values, std::size_t at = 0) { return std::get<double>(values.at(at)); }

constexpr const Member* kAll[] = {
    &kActiveDocument,
    &kMainWindowHandle,
    &kBringToForeground,
    &kGetAcadState,
    &kIsQuiescent,
    &kGetVariable,
    &kSendCommand,
    &kUtility,
    &kObjectIdToObject,
    &kBlocks,
    &kTextStyles,
    &kGetEntity,
    &kBlocksCount,
    &kBlocksItem,
    &kTextStylesCount,
    &kTextStylesItem,
    &kBlockName,
    &kBlockDelete,
    &kTextStyleName,
    &kGetFont,
    &kObjectName,
    &kEntityDelete,
    &kObjectID,
    &kLayer,
    &kTextString,
    &kStyleName,
    &kHeight,
    &kRotation,
    &kScaleFactor,
    &kObliqueAngle,
    &kInsertionPoint,
    &kTextGenerationFlag,
};

const TextProperty kTextProperties[] = {
    {&kStyleName, [](const TextValues& t) -> CallValues { return {t.style}; },
     [](TextValues& t, const CallValues& v) { t.style = Text(v); }},
    {&kLayer, [](const TextValues& t) -> CallValues { return {t.layer}; },
     [](TextValues& t, const CallValues& v) { t.layer = Text(v); }},
    {&kInsertionPoint,
     [](const TextValues& t) -> CallValues {
       return {t.x, t.y, t.z};
     },
     [](TextValues& t, const CallValues& v) {
       t.x = Real(v, 0);
       t.y = Real(v, 1);
       t.z = Real(v, 2);
     }},
    {&kRotation, [](const TextValues& t) -> CallValues { return {Radians(t.rotationDegrees)}; },
     [](TextValues& t, const CallValues& v) { t.rotationDegrees = Degrees(Real(v)); }},
    {&kHeight, [](const TextValues& t) -> CallValues { return {t.height}; },
     [](TextValues& t, const CallValues& v) { t.height = Real(v); }},
    {&kScaleFactor, [](const TextValues& t) -> CallValues { return {t.widthFactor}; },
     [](TextValues& t, const CallValues& v) { t.widthFactor = Real(v); }},
    {&kObliqueAngle, [](const TextValues& t) -> CallValues { return {Radians(t.obliqueDegrees)}; },
     [](TextValues& t, const CallValues& v) { t.obliqueDegrees = Degrees(Real(v)); }},
    {&kTextString, [](const TextValues& t) -> CallValues { return {t.contents}; },
     [](TextValues& t, const CallValues& v) { t.contents = Text(v); }},
    {&kTextGenerationFlag, [](const TextValues& t) -> CallValues { return {std::int32_t{t.generationFlags}}; },
     [](TextValues& t, const CallValues& v) { t.generationFlags = std::get<std::int32_t>(v.at(0)); }},
};

}  // namespace

std::span<const Member* const> AllMembers() { return kAll; }

std::span<const TextProperty> TextProperties() { return kTextProperties; }

const TextProperty* TextPropertyOf(const Member& member) {
  if (std::string_view(member.interface) != kTextInterface) return nullptr;
  for (const TextProperty& property : kTextProperties) {
    if (property.member == &member) return &property;
  }
  return nullptr;
}

}  // namespace hollowtype::automation
