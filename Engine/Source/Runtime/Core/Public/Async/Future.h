// TFuture and TPromise: a value produced on one thread and waited for or continued on another.
#pragma once

#include "CoreTypes.h"
#include "Misc/Timespan.h"
#include "Templates/Function.h"
#include "Templates/UnrealTemplate.h"
#include "Misc/AssertionMacros.h"
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

template <typename ResultType> class TFuture;
template <typename ResultType> class TPromise;

namespace UE::Core::Private
{
	template <typename ResultType>
	using TFutureStorage = std::conditional_t<std::is_void_v<ResultType>, bool, ResultType>;

	template <typename ResultType>
	class TFutureState
	{
	public:
		explicit TFutureState(TUniqueFunction<void()> InCompletionCallback = nullptr) : CompletionCallback(MoveTemp(InCompletionCallback)) {}

		bool IsComplete() const
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			return Result.has_value();
		}

		void Wait() const
		{
			std::unique_lock<std::mutex> Lock(Mutex);
			Condition.wait(Lock, [this]() { return Result.has_value(); });
		}

		bool WaitFor(double Seconds) const
		{
			std::unique_lock<std::mutex> Lock(Mutex);
			return Condition.wait_for(Lock, std::chrono::duration<double>(Seconds > 0.0 ? Seconds : 0.0), [this]() { return Result.has_value(); });
		}

		template <typename... ArgTypes>
		void EmplaceResult(ArgTypes&&... Args)
		{
			TUniqueFunction<void()> Callback;
			TUniqueFunction<void()> Then;
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				if (Result.has_value())
				{
					return;
				}
				Result.emplace(Forward<ArgTypes>(Args)...);
				Callback = MoveTemp(CompletionCallback);
				Then = MoveTemp(Continuation);
			}
			Condition.notify_all();
			if (Callback) Callback();
			if (Then) Then();
		}

		// Runs the continuation once the result is set: now, on this thread, if it already is.
		void SetContinuation(TUniqueFunction<void()> InContinuation)
		{
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				if (!Result.has_value())
				{
					Continuation = MoveTemp(InContinuation);
					return;
				}
			}
			InContinuation();
		}

		TFutureStorage<ResultType>& GetResult()
		{
			Wait();
			return *Result;
		}

	private:
		mutable std::mutex Mutex;
		mutable std::condition_variable Condition;
		std::optional<TFutureStorage<ResultType>> Result;
		TUniqueFunction<void()> CompletionCallback;
		TUniqueFunction<void()> Continuation;
	};
}

template <typename ResultType>
class TFuture
{
public:
	TFuture() = default;
	TFuture(TFuture&&) noexcept = default;
	TFuture& operator=(TFuture&&) noexcept = default;
	TFuture(const TFuture&) = delete;
	TFuture& operator=(const TFuture&) = delete;

	bool IsValid() const { return State != nullptr; }
	bool IsReady() const { return State && State->IsComplete(); }
	void Wait() const { if (State) State->Wait(); }
	bool WaitFor(const FTimespan& Duration) const { return State && State->WaitFor(Duration.GetTotalSeconds()); }
	void Reset() { State.reset(); }

	// Waits for the result.
	const UE::Core::Private::TFutureStorage<ResultType>& Get() const requires(!std::is_void_v<ResultType>) { check(State); return State->GetResult(); }
	void Get() const requires(std::is_void_v<ResultType>) { check(State); State->Wait(); }
	// Waits for the result and moves it out; the future becomes invalid.
	UE::Core::Private::TFutureStorage<ResultType> Consume() requires(!std::is_void_v<ResultType>)
	{
		check(State);
		UE::Core::Private::TFutureStorage<ResultType> Value = MoveTemp(State->GetResult());
		State.reset();
		return Value;
	}

	// Calls Continuation(TFuture<ResultType>) once the result is ready; returns a future of its result.
	template <typename Func>
	auto Then(Func Continuation) -> TFuture<std::invoke_result_t<Func, TFuture<ResultType>>>;
	// Calls Continuation(Result) (or Continuation() for void) once the result is ready.
	template <typename Func>
	auto Next(Func Continuation);

private:
	template <typename> friend class TPromise;
	template <typename> friend class TFuture;
	explicit TFuture(std::shared_ptr<UE::Core::Private::TFutureState<ResultType>> InState) : State(MoveTemp(InState)) {}

	std::shared_ptr<UE::Core::Private::TFutureState<ResultType>> State;
};

template <typename ResultType>
class TPromise
{
public:
	TPromise() : State(std::make_shared<UE::Core::Private::TFutureState<ResultType>>()) {}
	// The callback runs on the thread that sets the value, right after it is set.
	explicit TPromise(TUniqueFunction<void()>&& CompletionCallback)
		: State(std::make_shared<UE::Core::Private::TFutureState<ResultType>>(MoveTemp(CompletionCallback))) {}
	TPromise(TPromise&&) noexcept = default;
	TPromise& operator=(TPromise&&) noexcept = default;
	TPromise(const TPromise&) = delete;
	TPromise& operator=(const TPromise&) = delete;

	// May be called once.
	TFuture<ResultType> GetFuture()
	{
		check(State && !bFutureRetrieved);
		bFutureRetrieved = true;
		return TFuture<ResultType>(State);
	}

	void SetValue(const UE::Core::Private::TFutureStorage<ResultType>& Value) requires(!std::is_void_v<ResultType>) { check(State); State->EmplaceResult(Value); }
	void SetValue(UE::Core::Private::TFutureStorage<ResultType>&& Value) requires(!std::is_void_v<ResultType>) { check(State); State->EmplaceResult(MoveTemp(Value)); }
	void SetValue() requires(std::is_void_v<ResultType>) { check(State); State->EmplaceResult(true); }
	template <typename... ArgTypes>
	void EmplaceValue(ArgTypes&&... Args) requires(!std::is_void_v<ResultType>) { check(State); State->EmplaceResult(Forward<ArgTypes>(Args)...); }

private:
	std::shared_ptr<UE::Core::Private::TFutureState<ResultType>> State;
	bool bFutureRetrieved = false;
};

template <typename ResultType>
template <typename Func>
auto TFuture<ResultType>::Then(Func Continuation) -> TFuture<std::invoke_result_t<Func, TFuture<ResultType>>>
{
	using NextType = std::invoke_result_t<Func, TFuture<ResultType>>;
	check(State);
	TPromise<NextType> Promise;
	TFuture<NextType> NextFuture = Promise.GetFuture();
	auto OwnState = State;
	State.reset();
	auto* RawState = OwnState.get();
	RawState->SetContinuation([OwnState = MoveTemp(OwnState), Promise = MoveTemp(Promise), Continuation = MoveTemp(Continuation)]() mutable
	{
		TFuture<ResultType> Ready(MoveTemp(OwnState));
		if constexpr (std::is_void_v<NextType>)
		{
			Continuation(MoveTemp(Ready));
			Promise.SetValue();
		}
		else
		{
			Promise.SetValue(Continuation(MoveTemp(Ready)));
		}
	});
	return NextFuture;
}

template <typename ResultType>
template <typename Func>
auto TFuture<ResultType>::Next(Func Continuation)
{
	return Then([Continuation = MoveTemp(Continuation)](TFuture<ResultType> Ready) mutable
	{
		if constexpr (std::is_void_v<ResultType>)
		{
			Ready.Get();
			return Continuation();
		}
		else
		{
			return Continuation(Ready.Consume());
		}
	});
}
