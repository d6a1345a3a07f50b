// The HTTP server's socket loops: each is one thread waiting in epoll on the sockets it owns (listening sockets and
// connections, all non-blocking). Work for a loop from another thread goes through its inbox, which wakes that loop
// alone.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class FHttpConnection;

// Something a loop watches: called on the loop's thread with the epoll events of its socket.
class IHttpPollTarget
{
public:
	virtual ~IHttpPollTarget() = default;
	virtual void OnPollEvents(uint32 Events) = 0;
};

// The queue of tasks posted to one loop. It outlives the loop, so that a task posted after the loop is gone (a
// late completion) is dropped instead of reaching freed memory.
class FHttpServerLoopInbox
{
public:
	explicit FHttpServerLoopInbox(int InWakeFd) : WakeFd(InWakeFd) {}

	// Queues the task and wakes the loop when the queue was empty; false (task dropped) once the loop is closed.
	bool Post(TUniqueFunction<void()>&& Task);
	// The loop's side: every task queued so far.
	void TakeAll(std::vector<TUniqueFunction<void()>>& OutTasks);
	void Close();

private:
	std::mutex Mutex;
	std::vector<TUniqueFunction<void()>> Tasks;
	const int WakeFd;
	bool bClosed = false;
};

class FHttpServerLoop
{
public:
	FHttpServerLoop();
	~FHttpServerLoop();
	FHttpServerLoop(const FHttpServerLoop&) = delete;
	FHttpServerLoop& operator=(const FHttpServerLoop&) = delete;

	// The loop running on the calling thread, if any.
	static FHttpServerLoop* GetCurrent();
	bool IsCurrent() const { return GetCurrent() == this; }

	// Runs the task on the loop's thread (at once when called there).
	void Run(TUniqueFunction<void()>&& Task);
	// Runs the task on the loop's thread and returns when it has run.
	void RunAndWait(TUniqueFunction<void()>&& Task);
	const std::shared_ptr<FHttpServerLoopInbox>& GetInbox() const { return Inbox; }

	// Loop thread only.
	void Watch(int Fd, IHttpPollTarget* Target, uint32 Events);
	void Rewatch(int Fd, IHttpPollTarget* Target, uint32 Events);
	void Unwatch(int Fd);
	void AddConnection(std::shared_ptr<FHttpConnection> Connection);
	// Connections are destroyed in the loop's sweep, after the events in hand are handled.
	void NoteDestroyedConnection() { bConnectionDestroyed = true; }
	const std::vector<std::shared_ptr<FHttpConnection>>& GetConnections() const { return Connections; }

private:
	void ThreadMain();
	void RemoveDestroyedConnections();

	int EpollFd = -1;
	int WakeFd = -1;
	std::shared_ptr<FHttpServerLoopInbox> Inbox;
	std::thread Thread;
	bool bStopRequested = false;
	bool bConnectionDestroyed = false;
	double LastTimeoutCheck = 0.0;
	std::vector<std::shared_ptr<FHttpConnection>> Connections;
};

// The loops of the module: one accepts for every listener, and each takes new connections in turn.
class FHttpServerLoops
{
public:
	FHttpServerLoops();
	~FHttpServerLoops();

	FHttpServerLoop& GetAcceptLoop() { return *Loops[0]; }
	FHttpServerLoop& NextConnectionLoop();
	int32 Num() const { return static_cast<int32>(Loops.size()); }
	FHttpServerLoop& Get(int32 Index) { return *Loops[Index]; }

private:
	std::vector<std::unique_ptr<FHttpServerLoop>> Loops;
	std::atomic<uint32> NextLoop{0};
};
