/*
 * Brings up the cloud services on a worker thread and carries their results back to the main
 * thread. Init starts the worker, which runs the dependency check and then sets up analytics,
 * messaging and remote configuration in that order, each behind its own enable flag. A remote
 * fetch ends in OnFetchFinished on the main thread, where new values are activated and stored for
 * the game. The clients and the check live in static slots that the worker reads without a lock,
 * so they must be set before Init. Analytics events go through SendChecked, which drops them until
 * analytics is set up.
 */
#include "services/cloud/cloud_services_manager.hpp"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "data/data_manager.hpp"
#include "data/handle_text_file.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/app_paths.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/foundation/development.hpp"
#include "services/foundation/do_on_main_thread.hpp"

namespace zen {

// The switch has no default, so a compiler can warn when a new status lacks a case; the last
// return serves values outside the enum.
const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace {
// Built on first use, so start-up code can fill the slot regardless of the order in which other
// static objects are initialised.
std::unique_ptr<RemoteConfigClient>& RemoteSlot() {
    static std::unique_ptr<RemoteConfigClient> c;
    return c;
}
std::unique_ptr<MessagingClient>& MessagingSlot() {
    static std::unique_ptr<MessagingClient> c;
    return c;
}

// Tests by really writing a small file. The error from creating the folder is ignored, because a
// missing folder makes the write fail anyway. The inner block closes the stream before the probe
// is removed, which some platforms require.
bool CanWriteIn(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto probe = dir / ".services-check";
    {
        std::ofstream out(probe, std::ios::trunc);
        out << "ok";
        if (!out) return false;
    }
    std::filesystem::remove(probe, ec);
    return true;
}

// Holds the replaceable check, with the default as its starting value. The cache folder is tried
// only when the data folder passed, and failing either gives UnavailablePermission.
std::function<DependencyStatus()>& CheckSlot() {
    static std::function<DependencyStatus()> check = [] {
        return CanWriteIn(AppPaths::PersistentDataPath()) && CanWriteIn(AppPaths::TemporaryCachePath())
                   ? DependencyStatus::Available
                   : DependencyStatus::UnavailablePermission;
    };
    return check;
}

// Takes milliseconds and drops the fraction: 1500 becomes second 1. The text is 19 characters for
// a four-digit year, well within the buffer. localtime_r fills the local tm instead of a shared
// one, so other threads can't overwrite it.
std::string LocalTimeText(std::int64_t unixMillis) {
    const std::time_t t = std::time_t(unixMillis / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}
}  // namespace

void CloudServicesManager::SetRemoteConfigClient(std::unique_ptr<RemoteConfigClient> client) {
    RemoteSlot() = std::move(client);
}
RemoteConfigClient* CloudServicesManager::remoteConfigClient() { return RemoteSlot().get(); }
void CloudServicesManager::SetMessagingClient(std::unique_ptr<MessagingClient> client) {
    MessagingSlot() = std::move(client);
}
MessagingClient* CloudServicesManager::messagingClient() { return MessagingSlot().get(); }
void CloudServicesManager::SetDependencyCheck(std::function<DependencyStatus()> check) {
    // An empty function is ignored and the present check stays, since calling an empty
    // std::function on the worker would throw.
    if (check) CheckSlot() = std::move(check);
}

CloudServicesManager::~CloudServicesManager() {
    // Destroying a thread that is still joinable ends the program, and RunSetup uses this object
    // until it returns.
    if (setup_.joinable()) setup_.join();
}

void CloudServicesManager::WaitForSetup() {
    if (setup_.joinable()) setup_.join();
}

void CloudServicesManager::Init() {
    // A finished thread stays joinable until it is joined, so this refuses a second call even
    // after set-up is done, up to the point where WaitForSetup joins it.
    if (setup_.joinable()) {
        Development::Log("CloudServicesManager is already set up this launch", LogType::Warning);
        return;
    }
    setup_ = std::thread([this] { RunSetup(); });
}

void CloudServicesManager::RunSetup() {
    // Worker thread. The component outlives this thread (its destructor joins it); actions queued
    // for the main thread look the component up again, so none runs after it is gone.
    dependencyStatus = CheckSlot()();
    // On any other status no service is initialised and onCheckDependencyFinish is not raised, so
    // subscribers hear of success only.
    if (dependencyStatus != DependencyStatus::Available) {
        Development::Log(std::string("Could not resolve all dependencies: ") + DependencyStatusName(dependencyStatus),
                         LogType::Error);
        return;
    }
    if (enableAnalytic) InitializeAnalytics();
    if (enableCloudMessage) InitializeCloudMessage();
    if (enableRemoteConfig) InitializeRemoteConfig();
    // Raised from the main thread because subscribers touch game state. It reports that set-up has
    // run, not that the remote fetch has ended.
    DoOnMainThread::QueueOnMainThread([] {
        if (IsInstanceValid()) onCheckDependencyFinish.Raise(true);
    });
}

void CloudServicesManager::InitializeAnalytics() {
    AnalyticsTracker::Client().SetAnalyticsCollectionEnabled(true);
    // Must be set before the LogEvent below, which SendChecked would otherwise drop.
    isAnalyticInitSuccess = true;
    LogEvent("fb_analytics_initialize");
    // The session counter is saved game data, so it is changed on the main thread. A first launch
    // stores 1; a stored 4 becomes 5, passed on as the number 5 and as the user property "5".
    DoOnMainThread::QueueOnMainThread([] {
        const int n = DataManager::GetInt(corSession, 0) + 1;
        DataManager::SetInt(corSession, n);
        AnalyticsTracker::Client().SetSessionCount(n);
        AnalyticsTracker::Client().SetUserProperty(corSession, std::to_string(n));
    });
}

// Only subscribes to the topic; the handlers for incoming messages are installed by OnEnable.
void CloudServicesManager::InitializeCloudMessage() {
    if (auto* m = messagingClient()) {
        m->Subscribe(topic);
        Development::Log("Messaging subscribed to topic " + topic);
    } else {
        Development::Log("Messaging is not set up: no messaging client", LogType::Warning);
    }
}

void CloudServicesManager::InitializeRemoteConfig() {
    auto* rc = remoteConfigClient();
    if (!rc) {
        Development::Log("RemoteConfig is not set up: the installation has no remote_config_url", LogType::Warning);
        return;
    }
    rc->SetDeveloperMode(true);
    // Only starts the fetch. The result is handled by OnFetchFinished, so the values may not be
    // there yet when the next line logs.
    FetchRemoteDataData(false);
    Development::Log("RemoteConfig configured and ready!");
}

void CloudServicesManager::SetDefaultValueForRemoteConfig() {
    if (auto* rc = remoteConfigClient())
        rc->SetDefaults({{"cor_test_value", "default value"},
                         {"default_max_games_between_interstitial_ads", "1"},
                         {"delay_in_seconds_between_interstitial_ads", "2.0"},
                         {"variable_not_setup_in_remote_config", "not setup variable"}});
}

void CloudServicesManager::FetchRemoteDataData(bool) {
    auto* rc = remoteConfigClient();
    if (!rc) return;
    Development::Log("RemoteConfig Fetching data...");
    // The callback captures nothing of this object, as a fetch may end after the component is
    // gone. Only the isError flag crosses to the main thread, where the instance is looked up
    // again. Cancelled and faulted both count as errors; for other outcomes OnFetchFinished asks
    // the client for the details.
    rc->FetchAsync(remoteConfigFetchTimeExpire, [](FetchTaskOutcome outcome) {
        // Worker thread.
        bool isError = false;
        if (outcome == FetchTaskOutcome::Cancelled) {
            Development::Log("RemoteConfig Fetch canceled.");
            isError = true;
        } else if (outcome == FetchTaskOutcome::Faulted) {
            Development::Log("RemoteConfig Fetch encountered an error.");
            isError = true;
        }
        DoOnMainThread::QueueOnMainThread([isError] {
            if (IsInstanceValid()) Instance()->OnFetchFinished(isError);
        });
    });
}

void CloudServicesManager::OnFetchFinished(bool isError) {
    auto* rc = remoteConfigClient();
    // The client is fetched anew and checked, since the slot may have changed between the start of
    // the fetch and this call.
    if (isError || !rc) {
        Development::Log("RemoteConfig Fetch failed", LogType::Warning);
        onRemoteConfigFetchComplete.Raise(false);
        return;
    }
    const RemoteConfigInfo info = rc->Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Pending: Development::Log("RemoteConfig Latest Fetch call still pending."); break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                Development::Log("RemoteConfig Fetch throttled until " + LocalTimeText(info.throttledEndTime));
            else
                Development::Log("RemoteConfig Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Success:
            // Activation precedes the read, so that GetKeyValueRemoteConfig stores the newly
            // fetched values.
            rc->Activate();
            GetKeyValueRemoteConfig();
            Development::Log("RemoteConfig Remote data loaded and ready (last fetch time " +
                             LocalTimeText(info.fetchTime) + ").");
            break;
    }
    onRemoteConfigFetchComplete.Raise(true);
}

void CloudServicesManager::GetKeyValueRemoteConfig() {
    Development::Log("GetKeyValueRemoteConfig");
    // The mode keys are stored before the songs text is examined, so a rejected song list doesn't
    // hold them back. The 64-bit remote integers are narrowed to 32 bits here.
    DataManager::SetInt(SaveTag::mode_main, std::int32_t(GetIntValueRemoteConfig("mode_main")));
    DataManager::SetBool(SaveTag::auto_change_mode, GetBoolValueRemoteConfig("auto_change_mode"));
    DataManager::SetInt(SaveTag::mode_choose_default, std::int32_t(GetIntValueRemoteConfig("mode_choose_default")));
    // The songs text replaces the songs file only when it is a usable library: an empty or broken
    // text written as it stands would leave the next launch without songs.
    const std::string songs = GetStringValueRemoteConfig("list_song_data");
    std::string reason;
    if (!SongManager::ValidateSongsJson(songs, &reason)) {
        Development::Log("list_song_data from RemoteConfig is not a usable song list (" + reason +
                             "); the songs file is kept as it was",
                         LogType::Error);
        return;
    }
    if (!HandleTextFile::WriteString(songs)) {
        Development::Log("list_song_data from RemoteConfig could not be written to the songs file", LogType::Error);
        return;
    }
    Development::Log("Save songs data from RemoteConfig to file: " + HandleTextFile::PathSongData());
}

void CloudServicesManager::DisplayAllKeys() const {
    auto* rc = remoteConfigClient();
    if (!rc) return;
    Development::Log("Current Keys:");
    for (const auto& key : rc->Keys()) Development::Log("    " + key + ": " + rc->GetValue(key).StringValue());
}

// Without a client this and its siblings return 0, 0.0, empty text or false, which a caller can't
// tell from a real value of that kind.
std::int64_t CloudServicesManager::GetIntValueRemoteConfig(const std::string& name) const {
    auto* rc = remoteConfigClient();
    return rc ? rc->GetValue(name).LongValue() : 0;
}
double CloudServicesManager::GetFloatValueRemoteConfig(const std::string& name) const {
    auto* rc = remoteConfigClient();
    return rc ? rc->GetValue(name).DoubleValue() : 0.0;
}
std::string CloudServicesManager::GetStringValueRemoteConfig(const std::string& name) const {
    auto* rc = remoteConfigClient();
    return rc ? rc->GetValue(name).StringValue() : std::string();
}
bool CloudServicesManager::GetBoolValueRemoteConfig(const std::string& name) const {
    auto* rc = remoteConfigClient();
    return rc && rc->GetValue(name).BooleanValue();
}

// Works on its own copy and keeps the length: "level-up now" becomes "level_up_now". Other
// characters pass unchanged, and empty text stays empty.
std::string CloudServicesManager::ValidateEventName(std::string name) {
    for (char& c : name)
        if (c == ' ' || c == '-') c = '_';
    return name;
}

// The common end of the LogEvent overloads. The event is taken by value so that its checked name
// can be set here.
void CloudServicesManager::SendChecked(const std::string& name, AnalyticsEvent event) {
    if (!isAnalyticInitSuccess) return;
    event.name = ValidateEventName(name);
    // A standard exception from the client is logged and goes no further, so a failed event
    // doesn't interrupt the caller.
    try {
        AnalyticsTracker::Client().LogEvent(event);
    } catch (const std::exception& e) {
        Development::Log(std::string("LogEvent failed: ") + e.what(), LogType::Exception);
    }
}

void CloudServicesManager::LogEvent(const std::string& eventName) { SendChecked(eventName, {}); }

// Text goes to params, both numeric kinds go to numbers. Names are normalised first, so "a b" and
// "a-b" both become "a_b", and of two values of the same kind the later one stays.
void CloudServicesManager::LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
    AnalyticsEvent e;
    for (const auto& p : parameters) {
        const std::string key = ValidateEventName(p.name);
        if (auto* t = std::get_if<std::string>(&p.value)) e.params[key] = *t;
        else if (auto* i = std::get_if<std::int64_t>(&p.value)) e.numbers[key] = *i;
        else e.numbers[key] = std::get<double>(p.value);
    }
    SendChecked(eventName, std::move(e));
}

// A null map means an event without parameters. The type decides the form: a 64-bit 3 is sent as a
// number, while an int 3 becomes the text "3". A float is widened to double, and a bool becomes
// "True" or "False".
void CloudServicesManager::LogEvent(const std::string& eventName,
                                    const std::map<std::string, ParameterValue>* parameters) {
    AnalyticsEvent e;
    if (parameters)
        for (const auto& [k, v] : *parameters) {
            const std::string key = ValidateEventName(k);
            if (auto* i = std::get_if<std::int64_t>(&v)) e.numbers[key] = *i;
            else if (auto* d = std::get_if<double>(&v)) e.numbers[key] = *d;
            else if (auto* f = std::get_if<float>(&v)) e.numbers[key] = double(*f);
            else if (auto* n = std::get_if<int>(&v)) e.params[key] = std::to_string(*n);
            else if (auto* b = std::get_if<bool>(&v)) e.params[key] = *b ? "True" : "False";
            else e.params[key] = std::get<std::string>(v);
        }
    SendChecked(eventName, std::move(e));
}

// Each part is logged only when present, so a message with data alone shows no title or body.
void CloudServicesManager::OnMessageReceived(const CloudMessage& message) {
    Development::Log("Received a new message");
    if (message.notification) {
        Development::Log("title: " + message.notification->title);
        Development::Log("body: " + message.notification->body);
    }
    if (!message.from.empty()) Development::Log("from: " + message.from);
    if (!message.link.empty()) Development::Log("link: " + message.link);
    if (!message.data.empty()) {
        Development::Log("data:");
        for (const auto& [k, v] : message.data) Development::Log("  " + k + ": " + v);
    }
}

void CloudServicesManager::OnTokenReceived(const std::string&) {
    // The registration token is accepted; it is neither logged nor stored.
    Development::Log("Received Registration Token");
}

void CloudServicesManager::OnEnable() {
    if (auto* m = messagingClient()) {
        m->SetTokenRegistrationOnInitEnabled(true);
        // The handlers capture nothing and look the instance up on each call, because the client
        // sits in a static slot and can outlive this component.
        m->SetHandlers([](const CloudMessage& msg) { if (IsInstanceValid()) Instance()->OnMessageReceived(msg); },
                       [](const std::string& t) { if (IsInstanceValid()) Instance()->OnTokenReceived(t); });
    }
}

void CloudServicesManager::OnDisable() {
    // Empty handlers detach this component; OnEnable installs them again.
    if (auto* m = messagingClient()) m->SetHandlers({}, {});
}

void CloudServicesManager::OnDestroy() {
    if (enableCloudMessage)
        if (auto* m = messagingClient()) m->SetHandlers({}, {});
}

void CloudServicesManager::Update() {
    // The inbox is looked at twice a second, not every frame.
    pollTimer_ -= Time::unscaledDeltaTime();
    if (pollTimer_ > 0) return;
    // The wait restarts at the full half second rather than carrying over the overshoot. With
    // frames of 0.2 s the timer goes 0.3, 0.1, -0.1, so the poll comes on the third frame. It
    // starts at 0, so the first update polls at once, and unscaled time keeps polling independent
    // of the game's time scale.
    pollTimer_ = 0.5f;
    if (auto* m = messagingClient()) m->Poll();
}

}  // namespace zen
