// Environment variables set (or removed) for the lifetime of an object and given back afterwards, latest first.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class FZ9ScopedEnvironment
{
public:
	FZ9ScopedEnvironment() = default;
	/** Sets one variable; a null Value removes it. */
	FZ9ScopedEnvironment(const char* Name, const char* Value) { Set(Name, Value); }
	FZ9ScopedEnvironment(const FZ9ScopedEnvironment&) = delete;
	FZ9ScopedEnvironment& operator=(const FZ9ScopedEnvironment&) = delete;

	~FZ9ScopedEnvironment()
	{
		for (auto It = Saved.rbegin(); It != Saved.rend(); ++It)
		{
			if (It->second)
			{
				::setenv(It->first.c_str(), It->second->c_str(), 1);
			}
			else
			{
				::unsetenv(It->first.c_str());
			}
		}
	}

	/** Sets Name to Value; a null Value removes it. */
	void Set(const char* Name, const char* Value)
	{
		const char* Old = std::getenv(Name);
		Saved.emplace_back(Name, Old ? std::optional<std::string>(Old) : std::nullopt);
		if (Value)
		{
			::setenv(Name, Value, 1);
		}
		else
		{
			::unsetenv(Name);
		}
	}

private:
	std::vector<std::pair<std::string, std::optional<std::string>>> Saved;
};
