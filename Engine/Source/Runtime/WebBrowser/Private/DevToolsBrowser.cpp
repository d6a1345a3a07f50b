// FDevToolsBrowser: process start and end, the pipe's reader and writer threads, and dispatch of replies and events.
#include "DevToolsBrowser.h"

#include "Async/Async.h"
#include "Containers/StringConv.h"
#include "WebBrowserLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared here so that posix_spawn hands the browser the editor's own environment.
extern char** environ;

namespace UE::WebBrowser::Private
{
	// Writes the text as one rapidjson string value, so the result is the quoted, escaped JSON
	// literal. For example, a"b becomes "a\"b". Send uses it to splice method names and session
	// ids into message text it builds by hand.
	std::string JsonQuote(const std::string& Utf8)
	{
		rapidjson::StringBuffer Buffer;
		rapidjson::Writer<rapidjson::StringBuffer> Writer(Buffer);
		Writer.String(Utf8.data(), static_cast<rapidjson::SizeType>(Utf8.size()));
		return std::string(Buffer.GetString(), Buffer.GetSize());
	}

	std::string JsonQuote(const FString& Text)
	{
		return JsonQuote(ToUtf8(Text));
	}

	// A value that is not a string, including null and numbers, gives an empty FString.
	FString ToFString(const rapidjson::Value& Value)
	{
		return Value.IsString() ? FromUtf8(Value.GetString(), Value.GetStringLength()) : FString();
	}

	// Empty means a non-object, a missing member or a member that is not a string. Callers
	// therefore treat empty as "no such value", as Dispatch does for method and sessionId.
	std::string GetString(const rapidjson::Value& Object, const char* Name)
	{
		if (!Object.IsObject())
		{
			return std::string();
		}
		const auto It = Object.FindMember(Name);
		return It != Object.MemberEnd() && It->value.IsString() ? std::string(It->value.GetString(), It->value.GetStringLength()) : std::string();
	}
}

using namespace UE::WebBrowser::Private;

// State shared with the pipe threads; it outlives the browser object while a thread still runs.
struct FDevToolsBrowser::FShared
{
	// Stays -1 until posix_spawn succeeds. The child leads its own process group, so -Pid
	// addresses the whole group.
	pid_t Pid = -1;
	// Editor end of the pipe whose other end becomes the browser's fd 3. ReadFd is the editor end
	// of the pipe from the browser's fd 4.
	int WriteFd = -1;
	int ReadFd = -1;
	// Self-pipe. Close writes one byte to WakeWrite so that the reader's poll returns.
	int WakeRead = -1;
	int WakeWrite = -1;
	std::string ProfileDir;

	// Guards Outgoing and bStopWriter. Condition wakes the writer when either changes.
	std::mutex Mutex;
	std::condition_variable Condition;
	std::deque<std::string> Outgoing;
	// Once true, Send and Close queue nothing more, and the writer exits as soon as the queue is
	// empty.
	bool bStopWriter = false;
	// Atomic because it is read and set from more than one place, and the exchange in KillAndReap
	// lets only its first caller kill and wait.
	std::atomic<bool> bProcessReaped{false};

	std::thread Reader;
	std::thread Writer;

	// Runs when the last owner lets go (the browser and each pipe thread hold one). It closes each
	// descriptor that is still open.
	~FShared()
	{
		for (int* Fd : {&WriteFd, &ReadFd, &WakeRead, &WakeWrite})
		{
			if (*Fd >= 0)
			{
				close(*Fd);
				*Fd = -1;
			}
		}
	}

	// Kills the whole process group (the executable may be a wrapper script) and reaps the first process.
	void KillAndReap()
	{
		// The flag is set before waiting, so a later call does not call waitpid a second time.
		if (Pid > 0 && !bProcessReaped.exchange(true))
		{
			kill(-Pid, SIGKILL);
			int Status = 0;
			// Retries only on EINTR; any other error, such as ECHILD, ends the loop.
			while (waitpid(Pid, &Status, 0) < 0 && errno == EINTR)
			{
			}
		}
	}
};

namespace
{
	// Browsers still running at exit are ended, so that no process or profile folder outlives the editor.
	struct FLiveBrowsers
	{
		std::mutex Mutex;
		// Weak pointers, so the registry never keeps a browser's state alive.
		std::vector<std::weak_ptr<FDevToolsBrowser::FShared>> Entries;

		// Runs with the static at process exit. It kills groups not yet reaped and removes their
		// profile folders, without waiting or joining threads.
		~FLiveBrowsers()
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			for (std::weak_ptr<FDevToolsBrowser::FShared>& Weak : Entries)
			{
				if (std::shared_ptr<FDevToolsBrowser::FShared> Shared = Weak.lock())
				{
					if (Shared->Pid > 0 && !Shared->bProcessReaped)
					{
						kill(-Shared->Pid, SIGKILL);
					}
					std::error_code Ignored;
					std::filesystem::remove_all(Shared->ProfileDir, Ignored);
				}
			}
		}

		void Add(const std::shared_ptr<FDevToolsBrowser::FShared>& Shared)
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			// Expired entries are pruned on each Add so that the list does not grow with every
			// launch.
			std::erase_if(Entries, [](const std::weak_ptr<FDevToolsBrowser::FShared>& Weak) { return Weak.expired(); });
			Entries.push_back(Shared);
		}
	};

	FLiveBrowsers& GetLiveBrowsers()
	{
		static FLiveBrowsers LiveBrowsers;
		return LiveBrowsers;
	}

	// Moves a descriptor above the standard ones and 3/4, close-on-exec.
	int MoveHigh(int Fd)
	{
		// Asks for the lowest free descriptor at or above 10. Without this, if ChildWrite happened
		// to be 3, the dup2 of ChildRead onto 3 in the child would overwrite it before it was
		// dup'd to 4.
		const int High = fcntl(Fd, F_DUPFD_CLOEXEC, 10);
		close(Fd);
		return High;
	}

	// Holds a shared_ptr by value so FShared outlives the browser while this thread runs.
	void WriterLoop(std::shared_ptr<FDevToolsBrowser::FShared> Shared)
	{
		// A write to a pipe whose reader is gone fails with EPIPE here instead of ending the editor.
		sigset_t Block;
		sigemptyset(&Block);
		sigaddset(&Block, SIGPIPE);
		// Blocks SIGPIPE for this thread only.
		pthread_sigmask(SIG_BLOCK, &Block, nullptr);
		while (true)
		{
			std::string Message;
			{
				std::unique_lock<std::mutex> Lock(Shared->Mutex);
				Shared->Condition.wait(Lock, [&Shared]() { return Shared->bStopWriter || !Shared->Outgoing.empty(); });
				// Returns only once the queue is empty, so messages queued before bStopWriter was
				// set (such as Close's Browser.close) are still written.
				if (Shared->Outgoing.empty())
				{
					return;
				}
				Message = std::move(Shared->Outgoing.front());
				Shared->Outgoing.pop_front();
			}
			// Loops because write may take part of a message; each message is written whole and in
			// queue order.
			size_t Written = 0;
			while (Written < Message.size())
			{
				const ssize_t Count = write(Shared->WriteFd, Message.data() + Written, Message.size() - Written);
				if (Count < 0 && errno == EINTR)
				{
					continue;
				}
				if (Count <= 0)
				{
					// The browser is gone; the reader reports it. Consume the pending SIGPIPE of this thread.
					const timespec Zero{0, 0};
					// A zero timeout takes the blocked SIGPIPE off this thread's pending set
					// without waiting.
					sigtimedwait(&Block, nullptr, &Zero);
					std::lock_guard<std::mutex> Lock(Shared->Mutex);
					// Dropping the queue and setting the stop flag makes later Send calls queue
					// nothing.
					Shared->Outgoing.clear();
					Shared->bStopWriter = true;
					return;
				}
				Written += static_cast<size_t>(Count);
			}
		}
	}

	// Owner is weak, so this thread never keeps the browser alive; posted tasks do nothing once it
	// is gone.
	void ReaderLoop(std::shared_ptr<FDevToolsBrowser::FShared> Shared, std::weak_ptr<FDevToolsBrowser> Owner)
	{
		std::string Pending;
		char Buffer[65536];
		while (true)
		{
			pollfd Fds[2] = {{Shared->ReadFd, POLLIN, 0}, {Shared->WakeRead, POLLIN, 0}};
			// No timeout. The call returns on data, on the browser closing its end, or on Close's
			// wake byte.
			const int Ready = poll(Fds, 2, -1);
			if (Ready < 0 && errno == EINTR)
			{
				continue;
			}
			// The wake pipe is checked before reading, so after Close signals, any unread data is
			// abandoned.
			if (Ready < 0 || (Fds[1].revents & (POLLIN | POLLHUP)) != 0)
			{
				break;
			}
			// Returns 0 once the browser's write end is closed. The editor closes its own copy
			// right after spawning, so the browser is the only writer left.
			const ssize_t Count = read(Shared->ReadFd, Buffer, sizeof(Buffer));
			if (Count < 0 && errno == EINTR)
			{
				continue;
			}
			if (Count <= 0)
			{
				break;
			}
			// Messages are NUL-terminated and may span reads. For example, Pending "{a}\0{b"
			// parses "{a}" and sets Start to 4; the erase below then keeps "{b" until its NUL
			// arrives.
			Pending.append(Buffer, static_cast<size_t>(Count));
			size_t Start = 0;
			for (size_t End = Pending.find('\0', Start); End != std::string::npos; End = Pending.find('\0', Start))
			{
				// Held by shared_ptr so the game-thread task can carry the parsed document.
				auto Message = std::make_shared<rapidjson::Document>();
				Message->Parse(Pending.data() + Start, End - Start);
				Start = End + 1;
				// Malformed or non-object messages are skipped silently.
				if (Message->HasParseError() || !Message->IsObject())
				{
					continue;
				}
				AsyncTask(ENamedThreads::GameThread, [Owner, Message]()
				{
					if (std::shared_ptr<FDevToolsBrowser> Browser = Owner.lock())
					{
						Browser->Dispatch(*Message);
					}
				});
			}
			Pending.erase(0, Start);
		}
		// Always posted when the loop ends. If Close ended it, bConnected is already false and
		// HandleDisconnected returns at once.
		AsyncTask(ENamedThreads::GameThread, [Owner]()
		{
			if (std::shared_ptr<FDevToolsBrowser> Browser = Owner.lock())
			{
				Browser->HandleDisconnected();
			}
		});
	}
}

std::shared_ptr<FDevToolsBrowser> FDevToolsBrowser::Launch(const FDevToolsLaunchSettings& Settings, std::string& OutError)
{
	auto Shared = std::make_shared<FShared>();
	// mkdtemp fills in the XXXXXX in place, hence the mutable buffer.
	std::string ProfileTemplate = (std::filesystem::temp_directory_path() / "ue-webbrowser-XXXXXX").string();
	if (!mkdtemp(ProfileTemplate.data()))
	{
		OutError = std::string("cannot create a profile folder: ") + std::strerror(errno);
		return nullptr;
	}
	Shared->ProfileDir = ProfileTemplate;

	int ToBrowser[2];
	int FromBrowser[2];
	int Wake[2];
	// Every end is close-on-exec. Only the two ends dup2'd onto 3 and 4 reach the browser, because
	// dup2 clears that flag on the new descriptor.
	if (pipe2(ToBrowser, O_CLOEXEC) != 0)
	{
		OutError = std::string("pipe: ") + std::strerror(errno);
		return nullptr;
	}
	if (pipe2(FromBrowser, O_CLOEXEC) != 0)
	{
		close(ToBrowser[0]);
		close(ToBrowser[1]);
		OutError = std::string("pipe: ") + std::strerror(errno);
		return nullptr;
	}
	if (pipe2(Wake, O_CLOEXEC) != 0)
	{
		for (int Fd : {ToBrowser[0], ToBrowser[1], FromBrowser[0], FromBrowser[1]})
		{
			close(Fd);
		}
		OutError = std::string("pipe: ") + std::strerror(errno);
		return nullptr;
	}
	// The browser reads commands on fd 3 and writes replies and events on fd 4, which is what
	// --remote-debugging-pipe uses.
	const int ChildRead = MoveHigh(ToBrowser[0]);
	const int ChildWrite = MoveHigh(FromBrowser[1]);
	Shared->WriteFd = MoveHigh(ToBrowser[1]);
	Shared->ReadFd = MoveHigh(FromBrowser[0]);
	Shared->WakeRead = Wake[0];
	Shared->WakeWrite = Wake[1];

	// Argv points into these strings, so Arguments must stay alive until posix_spawn returns.
	std::vector<std::string> Arguments = {Settings.Executable, "--remote-debugging-pipe", "--user-data-dir=" + Shared->ProfileDir, "--no-first-run",
		"--no-default-browser-check", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-extensions",
		"--disable-default-apps", "--no-pings", "--mute-audio"};
	if (Settings.bNoSandbox)
	{
		Arguments.push_back("--no-sandbox");
	}
	// Caller switches come after the built-in ones and before the start URL.
	Arguments.insert(Arguments.end(), Settings.Switches.begin(), Settings.Switches.end());
	Arguments.push_back("about:blank");
	std::vector<char*> Argv;
	for (std::string& Argument : Arguments)
	{
		Argv.push_back(Argument.data());
	}
	Argv.push_back(nullptr);

	posix_spawn_file_actions_t Actions;
	posix_spawn_file_actions_init(&Actions);
	// stdin and stdout go to /dev/null; stderr becomes a copy of stdout.
	posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
	posix_spawn_file_actions_adddup2(&Actions, 1, 2);
	posix_spawn_file_actions_adddup2(&Actions, ChildRead, 3);
	posix_spawn_file_actions_adddup2(&Actions, ChildWrite, 4);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
	// Closes every descriptor from 5 up in the child where glibc offers it. Elsewhere only
	// close-on-exec keeps them out.
	posix_spawn_file_actions_addclosefrom_np(&Actions, 5);
#endif
	posix_spawnattr_t Attributes;
	posix_spawnattr_init(&Attributes);
	sigset_t Empty;
	sigemptyset(&Empty);
	sigset_t Defaults;
	sigemptyset(&Defaults);
	sigaddset(&Defaults, SIGPIPE);
	// The child starts with no blocked signals and the default SIGPIPE action, whatever the editor
	// set for itself.
	posix_spawnattr_setsigmask(&Attributes, &Empty);
	posix_spawnattr_setsigdefault(&Attributes, &Defaults);
	// Group 0 makes the child the leader of a new group whose id is its pid, which is what
	// kill(-Pid) relies on.
	posix_spawnattr_setpgroup(&Attributes, 0);
	posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

	pid_t Pid = -1;
	const int SpawnError = posix_spawn(&Pid, Settings.Executable.c_str(), &Actions, &Attributes, Argv.data(), environ);
	posix_spawn_file_actions_destroy(&Actions);
	posix_spawnattr_destroy(&Attributes);
	// Without closing the editor's copies of the child ends, ReadFd would never reach end-of-file
	// after the browser exits.
	close(ChildRead);
	close(ChildWrite);
	// On failure the profile folder is removed here; FShared's destructor closes the editor-side
	// pipes.
	if (SpawnError != 0)
	{
		std::error_code Ignored;
		std::filesystem::remove_all(Shared->ProfileDir, Ignored);
		OutError = "cannot start " + Settings.Executable + ": " + std::strerror(SpawnError);
		return nullptr;
	}
	Shared->Pid = Pid;
	GetLiveBrowsers().Add(Shared);

	// The constructor is private, so make_shared cannot be used.
	std::shared_ptr<FDevToolsBrowser> Browser(new FDevToolsBrowser());
	Browser->Shared = Shared;
	Browser->bConnected = true;
	Shared->Writer = std::thread(WriterLoop, Shared);
	// Threads start only after Browser exists, so the reader can be given a weak pointer to it.
	Shared->Reader = std::thread(ReaderLoop, Shared, std::weak_ptr<FDevToolsBrowser>(Browser));
	return Browser;
}

FDevToolsBrowser::~FDevToolsBrowser()
{
	Close();
}

int FDevToolsBrowser::GetProcessId() const
{
	// Returns 0 after Close, which moves Shared out.
	return Shared ? static_cast<int>(Shared->Pid) : 0;
}

void FDevToolsBrowser::Send(const char* Method, const std::string& Params, const std::string& SessionId, FDevToolsReply OnReply)
{
	if (!bConnected || !Shared)
	{
		if (OnReply)
		{
			// Posted rather than called directly, so the reply still arrives later on the game
			// thread.
			AsyncTask(ENamedThreads::GameThread, [OnReply = MoveTemp(OnReply)]() { OnReply(nullptr, "the browser process is not running"); });
		}
		return;
	}
	// Ids start at 1. Close's Browser.close uses id 0, which matches no pending reply, so Dispatch
	// ignores its answer.
	const int64 Id = NextId++;
	// Params is inserted verbatim. For example, Send("Page.navigate", "{\"url\":\"x\"}", "S1")
	// gives {"id":1,"method":"Page.navigate","params":{"url":"x"},"sessionId":"S1"} followed by
	// NUL.
	std::string Message = "{\"id\":" + std::to_string(Id) + ",\"method\":" + JsonQuote(std::string(Method)) + ",\"params\":" + (Params.empty() ? std::string("{}") : Params);
	if (!SessionId.empty())
	{
		Message += ",\"sessionId\":" + JsonQuote(SessionId);
	}
	Message += "}";
	Message.push_back('\0');
	if (OnReply)
	{
		// If the writer has already stopped, the message below is dropped, and this reply stays
		// pending until HandleDisconnected fails it or Close discards it.
		PendingReplies.emplace(Id, MoveTemp(OnReply));
	}
	{
		std::lock_guard<std::mutex> Lock(Shared->Mutex);
		if (!Shared->bStopWriter)
		{
			Shared->Outgoing.push_back(std::move(Message));
		}
	}
	Shared->Condition.notify_one();
}

void FDevToolsBrowser::AddListener(const std::string& SessionId, IDevToolsSessionListener* Listener)
{
	// One listener per session; a second AddListener for the same session replaces the first. The
	// pointer is not owned.
	Listeners[SessionId] = Listener;
}

void FDevToolsBrowser::RemoveListener(const std::string& SessionId)
{
	Listeners.erase(SessionId);
}

void FDevToolsBrowser::Dispatch(const rapidjson::Document& Message)
{
	const auto IdMember = Message.FindMember("id");
	// A message with an integer id is a reply; anything else is treated as an event.
	if (IdMember != Message.MemberEnd() && IdMember->value.IsInt64())
	{
		const auto Found = PendingReplies.find(IdMember->value.GetInt64());
		if (Found == PendingReplies.end())
		{
			return;
		}
		// The reply is taken out of the map before it runs, so a callback that calls Send or Close
		// does not touch this entry.
		FDevToolsReply Reply = std::move(Found->second);
		PendingReplies.erase(Found);
		const auto Error = Message.FindMember("error");
		if (Error != Message.MemberEnd())
		{
			const std::string Text = GetString(Error->value, "message");
			Reply(nullptr, Text.empty() ? std::string("the browser refused the command") : Text);
			return;
		}
		const auto Result = Message.FindMember("result");
		// A success without a result still gets a non-null Result, since null means failure.
		static const rapidjson::Value EmptyObject(rapidjson::kObjectType);
		Reply(Result != Message.MemberEnd() ? &Result->value : &EmptyObject, std::string());
		return;
	}
	const std::string Method = GetString(Message, "method");
	if (Method.empty())
	{
		return;
	}
	const auto ParamsMember = Message.FindMember("params");
	static const rapidjson::Value NoParams(rapidjson::kObjectType);
	const rapidjson::Value& Params = ParamsMember != Message.MemberEnd() ? ParamsMember->value : NoParams;
	// Session events carry their session; the end of a session is told on the browser's own channel.
	std::string SessionId = GetString(Message, "sessionId");
	// Target.detachedFromTarget arrives on the browser's own channel without a top-level
	// sessionId, so the session is taken from its params.
	if (SessionId.empty() && Method == "Target.detachedFromTarget")
	{
		SessionId = GetString(Params, "sessionId");
	}
	const auto Listener = Listeners.find(SessionId);
	// Events with no session, or for a session with no listener, are dropped.
	if (!SessionId.empty() && Listener != Listeners.end())
	{
		Listener->second->HandleDevToolsEvent(Method, Params);
	}
}

void FDevToolsBrowser::HandleDisconnected()
{
	// Only the first call does the work; Close and the reader's final post can both lead here.
	if (!bConnected)
	{
		return;
	}
	bConnected = false;
	Shared->KillAndReap();
	// bClosing keeps an exit that follows Close from being logged as an error.
	if (!bClosing)
	{
		UE_LOG(LogWebBrowser, Error, TEXT("The browser process (pid %d) has exited; its %d page(s) are closed. The next browser window starts a new browser process."),
			static_cast<int32>(Shared->Pid), static_cast<int32>(Listeners.size()));
	}
	// Both maps are moved into locals before any callback runs, so callbacks that call Send,
	// AddListener or RemoveListener act on the emptied members, not on the maps being iterated.
	std::map<int64, FDevToolsReply> Replies = std::move(PendingReplies);
	PendingReplies.clear();
	for (auto& [Id, Reply] : Replies)
	{
		Reply(nullptr, "the browser process has exited");
	}
	std::map<std::string, IDevToolsSessionListener*> Lost = std::move(Listeners);
	Listeners.clear();
	for (auto& [SessionId, Listener] : Lost)
	{
		Listener->HandleBrowserLost();
	}
	// bConnected is now false, so Close skips Browser.close and only joins threads and removes the
	// profile folder.
	Close();
}

void FDevToolsBrowser::Close()
{
	if (!Shared)
	{
		return;
	}
	bClosing = true;
	// Moving Shared out makes a second Close return at once and makes GetProcessId report 0.
	std::shared_ptr<FShared> State = MoveTemp(Shared);
	if (bConnected)
	{
		// Ask the browser to quit; it ends its own helper processes. Whatever is left after a short while is killed.
		{
			std::lock_guard<std::mutex> Lock(State->Mutex);
			if (!State->bStopWriter)
			{
				State->Outgoing.push_back(std::string("{\"id\":0,\"method\":\"Browser.close\",\"params\":{}}") + '\0');
			}
		}
		State->Condition.notify_one();
		// Polls up to 200 times, 10 ms apart, giving the browser about two seconds to quit by
		// itself.
		for (int Attempt = 0; Attempt < 200 && !State->bProcessReaped; ++Attempt)
		{
			int Status = 0;
			const pid_t Result = waitpid(State->Pid, &Status, WNOHANG);
			// ECHILD means the pid was already reaped. Once the leader is gone, any helper left in
			// its group is killed.
			if (Result == State->Pid || (Result < 0 && errno == ECHILD))
			{
				State->bProcessReaped = true;
				kill(-State->Pid, SIGKILL);
				break;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
	}
	bConnected = false;
	// Does nothing if the loop above reaped the process; otherwise kills the group and waits.
	State->KillAndReap();
	{
		std::lock_guard<std::mutex> Lock(State->Mutex);
		State->bStopWriter = true;
		State->Outgoing.clear();
	}
	State->Condition.notify_all();
	if (State->WakeWrite >= 0)
	{
		// The byte makes the reader's poll return so that the join below can finish.
		const char Byte = 1;
		[[maybe_unused]] const ssize_t Ignored = write(State->WakeWrite, &Byte, 1);
	}
	// Close runs on the game thread, never on a pipe thread, so both can be joined here.
	if (State->Writer.joinable())
	{
		State->Writer.join();
	}
	if (State->Reader.joinable())
	{
		State->Reader.join();
	}
	std::error_code Ignored;
	// Removed only after the process is gone, so the browser is no longer writing into the folder.
	std::filesystem::remove_all(State->ProfileDir, Ignored);
	// Replies still pending here are dropped without being called.
	PendingReplies.clear();
	Listeners.clear();
}
