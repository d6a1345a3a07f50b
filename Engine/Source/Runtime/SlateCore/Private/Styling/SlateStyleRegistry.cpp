// FSlateStyleRegistry: the registered style sets by name.
#include "Styling/SlateStyleRegistry.h"

#include "Containers/Map.h"
#include "SlateGlobals.h"
#include "Styling/ISlateStyle.h"

#include <mutex>

namespace
{
	struct FStyleRegistryState
	{
		std::recursive_mutex Mutex;
		TMap<FName, const ISlateStyle*> Styles;
	};

	FStyleRegistryState& GetRegistry()
	{
		static FStyleRegistryState* State = new FStyleRegistryState();
		return *State;
	}
}

bool FSlateStyleRegistry::RegisterSlateStyle(const ISlateStyle& InSlateStyle)
{
	FStyleRegistryState& Registry = GetRegistry();
	std::lock_guard<std::recursive_mutex> Lock(Registry.Mutex);
	const FName Name = InSlateStyle.GetStyleSetName();
	if (Name.IsNone())
	{
		UE_LOG(LogSlateStyle, Error, TEXT("A style set needs a name to be registered."));
		return false;
	}
	if (Registry.Styles.Contains(Name))
	{
		UE_LOG(LogSlateStyle, Error, TEXT("Style set '%s' is already registered."), *Name.ToString());
		return false;
	}
	Registry.Styles.Add(Name, &InSlateStyle);
	return true;
}

bool FSlateStyleRegistry::UnRegisterSlateStyle(const ISlateStyle& InSlateStyle)
{
	FStyleRegistryState& Registry = GetRegistry();
	std::lock_guard<std::recursive_mutex> Lock(Registry.Mutex);
	const FName Name = InSlateStyle.GetStyleSetName();
	const ISlateStyle* const* Found = Registry.Styles.Find(Name);
	if (!Found || *Found != &InSlateStyle)
	{
		return false;
	}
	Registry.Styles.Remove(Name);
	return true;
}

bool FSlateStyleRegistry::UnRegisterSlateStyle(const FName StyleSetName)
{
	FStyleRegistryState& Registry = GetRegistry();
	std::lock_guard<std::recursive_mutex> Lock(Registry.Mutex);
	return Registry.Styles.Remove(StyleSetName) > 0;
}

const ISlateStyle* FSlateStyleRegistry::FindSlateStyle(const FName& InSlateStyleName)
{
	FStyleRegistryState& Registry = GetRegistry();
	std::lock_guard<std::recursive_mutex> Lock(Registry.Mutex);
	const ISlateStyle* const* Found = Registry.Styles.Find(InSlateStyleName);
	return Found ? *Found : nullptr;
}

bool FSlateStyleRegistry::IterateAllStyles(TFunctionRef<bool(const ISlateStyle& Style)> Process)
{
	TArray<const ISlateStyle*> Styles;
	{
		FStyleRegistryState& Registry = GetRegistry();
		std::lock_guard<std::recursive_mutex> Lock(Registry.Mutex);
		for (const auto& Pair : Registry.Styles)
		{
			Styles.Add(Pair.Value);
		}
	}
	for (const ISlateStyle* Style : Styles)
	{
		if (!Process(*Style))
		{
			return false;
		}
	}
	return true;
}

void FSlateStyleRegistry::GetAllResources(TArray<const FSlateBrush*>& OutResources)
{
	IterateAllStyles([&OutResources](const ISlateStyle& Style) {
		Style.GetResources(OutResources);
		return true;
	});
}
