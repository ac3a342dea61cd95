#pragma once

namespace plumix_sdk::PlumixConstants {

inline constexpr const char* ResourcesFolder = "Plumix";
inline constexpr const char* ResourcesPath = "Resources/Plumix";
inline constexpr const char* IronSourceServiceName = "IronSource";
inline constexpr const char* AppLovinServiceName = "AppLovin";
inline constexpr const char* EditorServiceName = "Editor";
// The object templates the outside analytics SDKs are created from.
inline constexpr const char* AppMetricaTemplate = "AppMetrica";
inline constexpr const char* GameAnalyticsTemplate = "GameAnalytics";

}  // namespace plumix_sdk::PlumixConstants
