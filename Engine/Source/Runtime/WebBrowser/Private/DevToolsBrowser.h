// FDevToolsBrowser: one Chromium process driven over the DevTools protocol on a pipe; replies and events reach the game thread.
#pragma once

#include "CoreMinimal.h"

#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct FDevToolsLaunchSettings
{
	std::string Executable;
	/** Extra command-line switches (host mapping, trusted keys). */
	std::vector<std::string> Switches;
	bool bNoSandbox = false;
};

/** Receives the events of one page session, on the game thread. */
class IDevToolsSessionListener
{
public:
	virtual ~IDevToolsSessionListener() = default;
	virtual void HandleDevToolsEvent(const std::string& Method, const rapidjson::Value& Params) = 0;
	/** The browser process is gone; the session is over. */
	virtual void HandleBrowserLost() = 0;
};

/** Result is null when the command failed; Error then says why. */
using FDevToolsReply = std::function<void(const rapidjson::Value* Result, const std::string& Error)>;

class FDevToolsBrowser : public std::enable_shared_from_this<FDevToolsBrowser>
{
public:
	/** Starts the browser; null with OutError set when it cannot start. */
	static std::shared_ptr<FDevToolsBrowser> Launch(const FDevToolsLaunchSettings& Settings, std::string& OutError);
	~FDevToolsBrowser();

	/** Game thread. Params is a JSON object text. The reply comes later on the game thread, also when the browser is gone. */
	void Send(const char* Method, const std::string& Params, const std::string& SessionId = std::string(), FDevToolsReply OnReply = nullptr);

	/** Game thread. The listener must remove itself before it is destroyed. */
	void AddListener(const std::string& SessionId, IDevToolsSessionListener* Listener);
	void RemoveListener(const std::string& SessionId);

	/** False once the process has exited or the pipe broke. */
	bool IsConnected() const { return bConnected; }
	/** The process group of the browser (its first process's id). */
	int GetProcessId() const;

	/** Closes the browser: asks it to quit, then ends its processes; removes its profile folder. */
	void Close();

	struct FShared;

	/** Game thread, posted by the reader thread. */
	void Dispatch(const rapidjson::Document& Message);
	void HandleDisconnected();

private:
	FDevToolsBrowser() = default;

	std::shared_ptr<FShared> Shared;
	std::map<int64, FDevToolsReply> PendingReplies;
	std::map<std::string, IDevToolsSessionListener*> Listeners;
	int64 NextId = 1;
	bool bConnected = false;
	bool bClosing = false;
};

namespace UE::WebBrowser::Private
{
	/** JSON text of a string (quoted and escaped). */
	std::string JsonQuote(const std::string& Utf8);
	std::string JsonQuote(const FString& Text);
	FString ToFString(const rapidjson::Value& Value);
	/** A member's string value, or empty. */
	std::string GetString(const rapidjson::Value& Object, const char* Name);
}
