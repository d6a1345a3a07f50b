/*
 * Runs each socket loop as a thread blocked in epoll_wait on its own epoll set. The wake eventfd
 * is registered there with a null pointer, and every other socket with its IHttpPollTarget. Other
 * threads hand work over through the inbox: Post queues a task and bumps the eventfd. After
 * dispatching the socket events in hand, the loop drains the eventfd and runs every queued task. A
 * pass also checks connection time-outs at most every 250 ms and sweeps out connections marked
 * destroyed. FHttpServerLoops starts between 2 and 8 such loops.
 */
#include "HttpServerLoop.h"

#include "HAL/PlatformTime.h"
#include "HttpConnection.h"
#include "Logging/LogMacros.h"

#include <algorithm>
#include <cerrno>
#include <future>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogHttpServerLoop, Log, All);

namespace
{
	// ThreadMain sets this for its own thread, so IsCurrent lets Run and RunAndWait call a task
	// directly instead of queueing it behind itself.
	thread_local FHttpServerLoop* GCurrentLoop = nullptr;
	// How often connections are checked for time-outs while any exist.
	constexpr int TimeoutCheckMilliseconds = 250;
}

bool FHttpServerLoopInbox::Post(TUniqueFunction<void()>&& Task)
{
	bool bWake = false;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		if (bClosed)
		{
			return false;
		}
		// Only the post that finds the queue empty writes to the eventfd. A non-empty queue
		// already has a wake pending, and the loop takes the whole queue in one TakeAll.
		bWake = Tasks.empty();
		Tasks.push_back(MoveTemp(Task));
	}
	if (bWake)
	{
		const uint64 One = 1;
		[[maybe_unused]] const ssize_t Written = ::write(WakeFd, &One, sizeof(One));
	}
	return true;
}

void FHttpServerLoopInbox::TakeAll(std::vector<TUniqueFunction<void()>>& OutTasks)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	OutTasks.swap(Tasks);
}

void FHttpServerLoopInbox::Close()
{
	// The dropped tasks are destroyed when this scope ends, after the lock is released, so
	// whatever their captures own is freed outside the mutex.
	std::vector<TUniqueFunction<void()>> Dropped;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		bClosed = true;
		Dropped.swap(Tasks);
	}
}

FHttpServerLoop::FHttpServerLoop()
{
	EpollFd = ::epoll_create1(EPOLL_CLOEXEC);
	WakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
	checkf(EpollFd >= 0 && WakeFd >= 0, TEXT("HTTP server loop: epoll or eventfd unavailable"));
	epoll_event Event{};
	Event.events = EPOLLIN;
	// A null pointer marks the wake eventfd, and ThreadMain tells it apart from poll targets by
	// this.
	Event.data.ptr = nullptr;
	::epoll_ctl(EpollFd, EPOLL_CTL_ADD, WakeFd, &Event);
	Inbox = std::make_shared<FHttpServerLoopInbox>(WakeFd);
	Thread = std::thread([this]() { ThreadMain(); });
}

FHttpServerLoop::~FHttpServerLoop()
{
	// The stop flag is set on the loop thread itself. That thread then leaves its while loop at
	// the end of the pass, so join can return.
	RunAndWait([this]() { bStopRequested = true; });
	Thread.join();
	// Closing after the join makes any later Post from a holder of the inbox return false and drop
	// its task.
	Inbox->Close();
	Connections.clear();
	::close(EpollFd);
	::close(WakeFd);
}

FHttpServerLoop* FHttpServerLoop::GetCurrent()
{
	return GCurrentLoop;
}

void FHttpServerLoop::Run(TUniqueFunction<void()>&& Task)
{
	if (IsCurrent())
	{
		Task();
		return;
	}
	Inbox->Post(MoveTemp(Task));
}

void FHttpServerLoop::RunAndWait(TUniqueFunction<void()>&& Task)
{
	if (IsCurrent())
	{
		Task();
		return;
	}
	std::promise<void> Done;
	std::future<void> Finished = Done.get_future();
	// Task and Done are captured by reference, and the wait below keeps both alive until the task
	// has run. When Post refuses because the inbox is closed, the task never runs and nothing
	// waits.
	if (Inbox->Post([&Task, &Done]()
		{
			Task();
			Done.set_value();
		}))
	{
		Finished.wait();
	}
}

void FHttpServerLoop::Watch(int Fd, IHttpPollTarget* Target, uint32 Events)
{
	epoll_event Event{};
	Event.events = Events;
	Event.data.ptr = Target;
	if (::epoll_ctl(EpollFd, EPOLL_CTL_ADD, Fd, &Event) != 0)
	{
		UE_LOG(LogHttpServerLoop, Error, TEXT("epoll_ctl(ADD) failed for socket %d (errno %d)"), Fd, errno);
	}
}

void FHttpServerLoop::Rewatch(int Fd, IHttpPollTarget* Target, uint32 Events)
{
	epoll_event Event{};
	Event.events = Events;
	Event.data.ptr = Target;
	::epoll_ctl(EpollFd, EPOLL_CTL_MOD, Fd, &Event);
}

void FHttpServerLoop::Unwatch(int Fd)
{
	::epoll_ctl(EpollFd, EPOLL_CTL_DEL, Fd, nullptr);
}

void FHttpServerLoop::AddConnection(std::shared_ptr<FHttpConnection> Connection)
{
	Connections.push_back(Connection);
	Connection->Begin();
}

void FHttpServerLoop::RemoveDestroyedConnections()
{
	if (!bConnectionDestroyed)
	{
		return;
	}
	bConnectionDestroyed = false;
	Connections.erase(std::remove_if(Connections.begin(), Connections.end(),
		[](const std::shared_ptr<FHttpConnection>& Connection) { return Connection->GetState() == EHttpConnectionState::Destroyed; }),
		Connections.end());
}

void FHttpServerLoop::ThreadMain()
{
	GCurrentLoop = this;
	constexpr int MaxEvents = 256;
	epoll_event Events[MaxEvents];
	std::vector<TUniqueFunction<void()>> Tasks;
	LastTimeoutCheck = FPlatformTime::Seconds();
	while (!bStopRequested)
	{
		// With no connections there is nothing to time out, so the wait has no limit and only
		// socket events or a post wake the thread.
		const int Count = ::epoll_wait(EpollFd, Events, MaxEvents, Connections.empty() ? -1 : TimeoutCheckMilliseconds);
		// On EINTR Count is -1, so no event is dispatched and the pass goes straight on to the
		// time-out check.
		if (Count < 0 && errno != EINTR)
		{
			UE_LOG(LogHttpServerLoop, Error, TEXT("epoll_wait failed (errno %d)"), errno);
			break;
		}
		bool bWoken = false;
		for (int Index = 0; Index < Count; ++Index)
		{
			if (Events[Index].data.ptr == nullptr)
			{
				bWoken = true;
				continue;
			}
			static_cast<IHttpPollTarget*>(Events[Index].data.ptr)->OnPollEvents(Events[Index].events);
		}
		// Posted work runs after the events in hand, so that none of them reaches a socket a task has closed.
		if (bWoken)
		{
			uint64 Value = 0;
			// Reading the eventfd resets its counter to zero, so every post made since the last
			// read is served by this one wake.
			[[maybe_unused]] const ssize_t Read = ::read(WakeFd, &Value, sizeof(Value));
			Inbox->TakeAll(Tasks);
			for (TUniqueFunction<void()>& Task : Tasks)
			{
				Task();
			}
			Tasks.clear();
		}
		const double Now = FPlatformTime::Seconds();
		// Example: after a check at 1.00 s, a pass at 1.20 s skips the scan. A pass at 1.26 s runs
		// it and moves the mark to 1.26 s.
		if (Now - LastTimeoutCheck >= TimeoutCheckMilliseconds / 1000.0)
		{
			LastTimeoutCheck = Now;
			for (const std::shared_ptr<FHttpConnection>& Connection : Connections)
			{
				Connection->CheckTimeouts(Now);
			}
		}
		// This runs last, so a connection destroyed by an event, a task or a time-out in this pass
		// is released only after every handler of the pass has run.
		RemoveDestroyedConnections();
	}
	GCurrentLoop = nullptr;
}

FHttpServerLoops::FHttpServerLoops()
{
	const int32 Cores = static_cast<int32>(std::thread::hardware_concurrency());
	// hardware_concurrency returns 0 when the count is unknown, which gives 2 loops; 16 cores give
	// 8.
	const int32 Count = FMath::Clamp(Cores, 2, 8);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Loops.push_back(std::make_unique<FHttpServerLoop>());
	}
}

FHttpServerLoops::~FHttpServerLoops()
{
	Loops.clear();
}

FHttpServerLoop& FHttpServerLoops::NextConnectionLoop()
{
	// Round robin over every loop, the accept loop included: with 4 loops, successive calls give
	// loops 0, 1, 2, 3, 0.
	return *Loops[NextLoop.fetch_add(1) % Loops.size()];
}
