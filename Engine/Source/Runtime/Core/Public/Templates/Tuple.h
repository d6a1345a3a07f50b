// TTuple and TPair (Key/Value pair used by TMap).
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include <tuple>
#include <utility>

template <typename KeyType, typename ValueType>
struct TPair
{
	KeyType Key;
	ValueType Value;

	TPair() = default;
	template <typename K, typename V>
	TPair(K&& InKey, V&& InValue) : Key(std::forward<K>(InKey)), Value(std::forward<V>(InValue)) {}

	bool operator==(const TPair& Other) const { return Key == Other.Key && Value == Other.Value; }
	bool operator!=(const TPair& Other) const { return !(*this == Other); }

	template <size_t I> auto& Get() { if constexpr (I == 0) return Key; else return Value; }
	template <size_t I> const auto& Get() const { if constexpr (I == 0) return Key; else return Value; }
};

template <typename K, typename V>
TPair<std::decay_t<K>, std::decay_t<V>> MakeTuple(K&& Key, V&& Value)
{
	return TPair<std::decay_t<K>, std::decay_t<V>>(std::forward<K>(Key), std::forward<V>(Value));
}

template <typename K, typename V>
uint32 GetTypeHash(const TPair<K, V>& Pair)
{
	return HashCombine(GetTypeHash(Pair.Key), GetTypeHash(Pair.Value));
}

template <typename... Types>
struct TTuple
{
	std::tuple<Types...> Data;

	TTuple() = default;
	template <typename... Args>
		requires(sizeof...(Args) == sizeof...(Types) && sizeof...(Args) > 0)
	explicit TTuple(Args&&... InArgs) : Data(std::forward<Args>(InArgs)...) {}

	template <size_t I> auto& Get() { return std::get<I>(Data); }
	template <size_t I> const auto& Get() const { return std::get<I>(Data); }

	template <typename Func>
	decltype(auto) ApplyAfter(Func&& F) const { return std::apply(std::forward<Func>(F), Data); }

	bool operator==(const TTuple& Other) const { return Data == Other.Data; }
};
