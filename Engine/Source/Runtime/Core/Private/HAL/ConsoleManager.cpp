// The console manager: console variables with set-by priorities, console commands, and console line input.
#include "HAL/IConsoleManager.h"
#include "Containers/Map.h"
#include "Logging/LogMacros.h"
#include "Misc/CString.h"
#include "Misc/OutputDevice.h"
#include "Misc/Parse.h"
#include "Templates/Function.h"

#include <algorithm>
#include <mutex>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogConsoleManager, Log, All);

namespace
{
	const TCHAR* SetByName(uint32 SetBy)
	{
		switch (SetBy & ECVF_SetByMask)
		{
		case ECVF_SetByConstructor: return TEXT("Constructor");
		case ECVF_SetByScalability: return TEXT("Scalability");
		case ECVF_SetByGameSetting: return TEXT("GameSetting");
		case ECVF_SetByProjectSetting: return TEXT("ProjectSetting");
		case ECVF_SetBySystemSettingsIni: return TEXT("SystemSettingsIni");
		case ECVF_SetByDeviceProfile: return TEXT("DeviceProfile");
		case ECVF_SetByGameOverride: return TEXT("GameOverride");
		case ECVF_SetByConsoleVariablesIni: return TEXT("ConsoleVariablesIni");
		case ECVF_SetByHotfix: return TEXT("Hotfix");
		case ECVF_SetByCommandline: return TEXT("Commandline");
		case ECVF_SetByCode: return TEXT("Code");
		case ECVF_SetByConsole: return TEXT("Console");
		default: return TEXT("Unknown");
		}
	}

	template <typename T> T FromText(const TCHAR* Text);
	template <> bool FromText<bool>(const TCHAR* Text) { return FCString::ToBool(Text); }
	template <> int32 FromText<int32>(const TCHAR* Text) { return FCString::Atoi(Text); }
	template <> float FromText<float>(const TCHAR* Text) { return FCString::Atof(Text); }
	template <> FString FromText<FString>(const TCHAR* Text) { return FString(Text); }

	FString ToText(bool Value) { return Value ? TEXT("true") : TEXT("false"); }
	FString ToText(int32 Value) { return FString::Printf(TEXT("%d"), Value); }
	FString ToText(float Value) { return FString::SanitizeFloat(Value); }
	FString ToText(const FString& Value) { return Value; }

	bool ToBool(bool Value) { return Value; }
	bool ToBool(int32 Value) { return Value != 0; }
	bool ToBool(float Value) { return Value != 0.0f; }
	bool ToBool(const FString& Value) { return FCString::ToBool(*Value); }
	int32 ToInt(bool Value) { return Value ? 1 : 0; }
	int32 ToInt(int32 Value) { return Value; }
	int32 ToInt(float Value) { return static_cast<int32>(Value); }
	int32 ToInt(const FString& Value) { return FCString::Atoi(*Value); }
	float ToFloat(bool Value) { return Value ? 1.0f : 0.0f; }
	float ToFloat(int32 Value) { return static_cast<float>(Value); }
	float ToFloat(float Value) { return Value; }
	float ToFloat(const FString& Value) { return FCString::Atof(*Value); }
}

namespace UE::ConsoleManager::Private
{
	/** Help text and flags shared by variables and commands. */
	template <typename BaseType>
	class TConsoleObjectBase : public BaseType
	{
	public:
		TConsoleObjectBase(const TCHAR* InHelp, uint32 InFlags) : Help(InHelp ? InHelp : TEXT("")), Flags(static_cast<EConsoleVariableFlags>(InFlags)) {}

		virtual const TCHAR* GetHelp() const override { return *Help; }
		virtual void SetHelp(const TCHAR* Value) override { Help = Value ? Value : TEXT(""); }
		virtual EConsoleVariableFlags GetFlags() const override { return Flags; }
		virtual void SetFlags(const EConsoleVariableFlags Value) override { Flags = Value; }

	private:
		FString Help;
		EConsoleVariableFlags Flags;
	};

	/** A variable; its value is either its own or an outside variable's (for the Ref forms). */
	template <typename T>
	class TConsoleVariable final : public TConsoleObjectBase<IConsoleVariable>
	{
	public:
		TConsoleVariable(const T& DefaultValue, const TCHAR* InHelp, uint32 InFlags, T* InRefValue)
			: TConsoleObjectBase<IConsoleVariable>(InHelp, InFlags & ~ECVF_SetByMask), Data(InRefValue ? *InRefValue : DefaultValue), RefValue(InRefValue)
		{
		}

		virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override
		{
			const uint32 NewPriority = SetBy & ECVF_SetByMask;
			const uint32 OldPriority = GetFlags() & ECVF_SetByMask;
			if (NewPriority < OldPriority)
			{
				UE_LOG(LogConsoleManager, Verbose, TEXT("Setting a console variable from %s was ignored: it was last set from %s, which takes priority"),
					SetByName(NewPriority), SetByName(OldPriority));
				return;
			}
			const T NewValue = FromText<T>(InValue ? InValue : TEXT(""));
			Data.Value = NewValue;
			if (RefValue)
			{
				*RefValue = NewValue;
			}
			SetFlags(static_cast<EConsoleVariableFlags>((GetFlags() & ~ECVF_SetByMask) | NewPriority));
			if (!(SetBy & ECVF_Set_NoSinkCall_Unsafe))
			{
				Callback.ExecuteIfBound(this);
				OnChanged.Broadcast(this);
			}
		}

		virtual bool GetBool() const override { return ToBool(Current()); }
		virtual int32 GetInt() const override { return ToInt(Current()); }
		virtual float GetFloat() const override { return ToFloat(Current()); }
		virtual FString GetString() const override { return ToText(Current()); }
		virtual void SetOnChangedCallback(const FConsoleVariableDelegate& InCallback) override { Callback = InCallback; }
		virtual FConsoleVariableMulticastDelegate& OnChangedDelegate() override { return OnChanged; }

		virtual IConsoleVariable* AsVariable() override { return this; }
		virtual bool IsVariableBool() const override { return std::is_same_v<T, bool>; }
		virtual bool IsVariableInt() const override { return std::is_same_v<T, int32>; }
		virtual bool IsVariableFloat() const override { return std::is_same_v<T, float>; }
		virtual bool IsVariableString() const override { return std::is_same_v<T, FString>; }
		virtual TConsoleVariableData<bool>* AsVariableBool() override { return Typed<bool>(); }
		virtual TConsoleVariableData<int32>* AsVariableInt() override { return Typed<int32>(); }
		virtual TConsoleVariableData<float>* AsVariableFloat() override { return Typed<float>(); }
		virtual TConsoleVariableData<FString>* AsVariableString() override { return Typed<FString>(); }

		/** Takes over the outside value, so the variable outlives the variable it referred to. */
		void Detach()
		{
			if (RefValue)
			{
				Data.Value = *RefValue;
				RefValue = nullptr;
			}
		}
		/** Points a revived variable at a new outside value, which takes the kept value. */
		void Attach(T* InRefValue)
		{
			RefValue = InRefValue;
			if (RefValue)
			{
				*RefValue = Data.Value;
			}
		}

	private:
		const T& Current() const { return RefValue ? *RefValue : Data.Value; }

		template <typename U>
		TConsoleVariableData<U>* Typed()
		{
			if constexpr (std::is_same_v<T, U>)
			{
				// Reads through the data object see the outside value too.
				if (RefValue)
				{
					Data.Value = *RefValue;
				}
				return &Data;
			}
			else
			{
				return nullptr;
			}
		}

		TConsoleVariableData<T> Data;
		T* RefValue;
		FConsoleVariableDelegate Callback;
		FConsoleVariableMulticastDelegate OnChanged;
	};

	class FConsoleCommand final : public TConsoleObjectBase<IConsoleCommand>
	{
	public:
		using FInvoker = TFunction<bool(const TArray<FString>&, UWorld*, FOutputDevice&)>;

		FConsoleCommand(FInvoker InInvoker, const TCHAR* InHelp, uint32 InFlags) : TConsoleObjectBase<IConsoleCommand>(InHelp, InFlags), Invoker(MoveTemp(InInvoker)) {}

		virtual IConsoleCommand* AsCommand() override { return this; }
		virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) override
		{
			return Invoker ? Invoker(Args, InWorld, OutputDevice) : false;
		}

	private:
		FInvoker Invoker;
	};

	class FConsoleManager final : public IConsoleManager
	{
	public:
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<bool>(Name, DefaultValue, Help, Flags, nullptr); }
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<int32>(Name, DefaultValue, Help, Flags, nullptr); }
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<float>(Name, DefaultValue, Help, Flags, nullptr); }
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags) override
		{
			return AddVariable<FString>(Name, FString(DefaultValue ? DefaultValue : TEXT("")), Help, Flags, nullptr);
		}
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<FString>(Name, DefaultValue, Help, Flags, nullptr); }
		virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<bool>(Name, RefValue, Help, Flags, &RefValue); }
		virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<int32>(Name, RefValue, Help, Flags, &RefValue); }
		virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<float>(Name, RefValue, Help, Flags, &RefValue); }
		virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<FString>(Name, RefValue, Help, Flags, &RefValue); }

		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>&, UWorld*, FOutputDevice&) { return Command.ExecuteIfBound(); });
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>& Args, UWorld*, FOutputDevice&) { return Command.ExecuteIfBound(Args); });
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>&, UWorld* World, FOutputDevice&) { return Command.ExecuteIfBound(World); });
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>& Args, UWorld* World, FOutputDevice&) { return Command.ExecuteIfBound(Args, World); });
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsAndOutputDeviceDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>& Args, UWorld*, FOutputDevice& Ar) { return Command.ExecuteIfBound(Args, Ar); });
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar) { return Command.ExecuteIfBound(Args, World, Ar); });
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>&, UWorld*, FOutputDevice& Ar) { return Command.ExecuteIfBound(Ar); });
		}

		virtual void UnregisterConsoleObject(IConsoleObject* ConsoleObject, bool bKeepState) override
		{
			if (!ConsoleObject)
			{
				return;
			}
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			for (auto& Pair : Objects)
			{
				if (Pair.Value == ConsoleObject)
				{
					Unregister(Pair.Key, bKeepState);
					return;
				}
			}
			// Objects that never made it into the table (name clashes) are owned here too.
			auto It = std::find(Orphans.begin(), Orphans.end(), ConsoleObject);
			if (It != Orphans.end())
			{
				Orphans.erase(It);
				delete ConsoleObject;
			}
		}
		virtual void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState) override
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			if (Objects.Contains(FString(Name ? Name : TEXT(""))))
			{
				Unregister(FString(Name), bKeepState);
			}
		}

		virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool bTrackFrequentCalls) const override
		{
			IConsoleObject* Object = FindConsoleObject(Name, bTrackFrequentCalls);
			return Object ? Object->AsVariable() : nullptr;
		}
		virtual IConsoleObject* FindConsoleObject(const TCHAR* Name, bool bTrackFrequentCalls) const override
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			IConsoleObject* const* Found = Objects.Find(FString(Name ? Name : TEXT("")));
			return Found && !(*Found)->TestFlags(ECVF_Unregistered) ? *Found : nullptr;
		}
		virtual bool IsNameRegistered(const TCHAR* Name) const override
		{
			return FindConsoleObject(Name, false) != nullptr;
		}

		virtual void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith) const override
		{
			const FString Prefix(ThatStartsWith ? ThatStartsWith : TEXT(""));
			ForEachMatching(Visitor, [&Prefix](const FString& Name) { return Name.StartsWith(Prefix, ESearchCase::IgnoreCase); });
		}
		virtual void ForEachConsoleObjectThatContains(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatContains) const override
		{
			const FString Part(ThatContains ? ThatContains : TEXT(""));
			ForEachMatching(Visitor, [&Part](const FString& Name) { return Name.Contains(Part, ESearchCase::IgnoreCase); });
		}

		virtual bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) override
		{
			const TCHAR* Stream = Input ? Input : TEXT("");
			FString Name;
			if (!FParse::Token(Stream, Name, false))
			{
				return false;
			}
			IConsoleObject* Object = FindConsoleObject(*Name, false);
			if (!Object)
			{
				return false;
			}
			const FString Rest = FString(Stream).TrimStartAndEnd();
			if (IConsoleCommand* Command = Object->AsCommand())
			{
				TArray<FString> Args;
				const TCHAR* ArgStream = *Rest;
				FString Arg;
				while (FParse::Token(ArgStream, Arg, false))
				{
					Args.Add(Arg);
				}
				Command->Execute(Args, InWorld, Ar);
				return true;
			}
			IConsoleVariable* Variable = Object->AsVariable();
			if (Rest == TEXT("?"))
			{
				Ar.Logf(TEXT("HELP for '%s':\n%s"), *Name, Variable->GetHelp());
				return true;
			}
			if (!Rest.IsEmpty())
			{
				if (Variable->TestFlags(ECVF_ReadOnly))
				{
					Ar.Logf(ELogVerbosity::Warning, TEXT("Error: %s is read only!"), *Name);
					return true;
				}
				FString Value = Rest;
				if (Value.Len() >= 2 && Value.StartsWith(TEXT("\"")) && Value.EndsWith(TEXT("\"")))
				{
					Value = Value.Mid(1, Value.Len() - 2);
				}
				Variable->Set(*Value, ECVF_SetByConsole);
			}
			Ar.Logf(TEXT("%s = \"%s\""), *Name, *Variable->GetString());
			return true;
		}

	private:
		template <typename T>
		IConsoleVariable* AddVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags, T* RefValue)
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			const FString Key(Name ? Name : TEXT(""));
			if (IConsoleObject** Existing = Objects.Find(Key))
			{
				TConsoleVariable<T>* Same = dynamic_cast<TConsoleVariable<T>*>(*Existing);
				if (Same && Same->TestFlags(ECVF_Unregistered))
				{
					// Registered again after an unregistration that kept its state: the kept value wins.
					Same->ClearFlags(ECVF_Unregistered);
					Same->SetHelp(Help);
					Same->SetFlags(static_cast<EConsoleVariableFlags>((Flags & ~ECVF_SetByMask) | (Same->GetFlags() & ECVF_SetByMask)));
					Same->Attach(RefValue);
					return Same;
				}
				UE_LOG(LogConsoleManager, Warning, TEXT("Console object '%s' is already registered; the new registration is kept apart"), *Key);
				auto* Orphan = new TConsoleVariable<T>(DefaultValue, Help, Flags, RefValue);
				Orphans.push_back(Orphan);
				return Orphan;
			}
			auto* Variable = new TConsoleVariable<T>(DefaultValue, Help, Flags, RefValue);
			Objects.Add(Key, Variable);
			return Variable;
		}

		IConsoleCommand* AddCommand(const TCHAR* Name, const TCHAR* Help, uint32 Flags, FConsoleCommand::FInvoker Invoker)
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			const FString Key(Name ? Name : TEXT(""));
			auto* Command = new FConsoleCommand(MoveTemp(Invoker), Help, Flags);
			if (IConsoleObject** Existing = Objects.Find(Key))
			{
				if (!(*Existing)->TestFlags(ECVF_Unregistered))
				{
					UE_LOG(LogConsoleManager, Warning, TEXT("Console object '%s' is already registered; the new registration is kept apart"), *Key);
					Orphans.push_back(Command);
					return Command;
				}
				delete *Existing;
				*Existing = Command;
				return Command;
			}
			Objects.Add(Key, Command);
			return Command;
		}

		void Unregister(const FString& Key, bool bKeepState)
		{
			IConsoleObject* Object = Objects.FindRef(Key);
			if (bKeepState && Object->AsVariable())
			{
				DetachVariable(Object);
				Object->SetFlags(static_cast<EConsoleVariableFlags>(Object->GetFlags() | ECVF_Unregistered));
				return;
			}
			Objects.Remove(Key);
			delete Object;
		}

		static void DetachVariable(IConsoleObject* Object)
		{
			if (auto* AsBool = dynamic_cast<TConsoleVariable<bool>*>(Object)) AsBool->Detach();
			if (auto* AsInt = dynamic_cast<TConsoleVariable<int32>*>(Object)) AsInt->Detach();
			if (auto* AsFloat = dynamic_cast<TConsoleVariable<float>*>(Object)) AsFloat->Detach();
			if (auto* AsString = dynamic_cast<TConsoleVariable<FString>*>(Object)) AsString->Detach();
		}

		template <typename Predicate>
		void ForEachMatching(const FConsoleObjectVisitor& Visitor, Predicate Matches) const
		{
			std::vector<std::pair<FString, IConsoleObject*>> Found;
			{
				std::lock_guard<std::recursive_mutex> Lock(Mutex);
				for (const auto& Pair : Objects)
				{
					if (!Pair.Value->TestFlags(ECVF_Unregistered) && Matches(Pair.Key))
					{
						Found.emplace_back(Pair.Key, Pair.Value);
					}
				}
			}
			std::sort(Found.begin(), Found.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
			for (const auto& Entry : Found)
			{
				Visitor.ExecuteIfBound(*Entry.first, Entry.second);
			}
		}

		mutable std::recursive_mutex Mutex;
		TMap<FString, IConsoleObject*> Objects;
		std::vector<IConsoleObject*> Orphans;
	};
}

IConsoleManager& IConsoleManager::Get()
{
	// Never destroyed: auto-registered objects in other modules unregister during process exit.
	static UE::ConsoleManager::Private::FConsoleManager* Instance = new UE::ConsoleManager::Private::FConsoleManager();
	return *Instance;
}

TConsoleVariableData<int32>* IConsoleManager::FindTConsoleVariableDataInt(const TCHAR* Name) const
{
	IConsoleVariable* Variable = FindConsoleVariable(Name);
	return Variable ? Variable->AsVariableInt() : nullptr;
}

TConsoleVariableData<float>* IConsoleManager::FindTConsoleVariableDataFloat(const TCHAR* Name) const
{
	IConsoleVariable* Variable = FindConsoleVariable(Name);
	return Variable ? Variable->AsVariableFloat() : nullptr;
}

FAutoConsoleObject::~FAutoConsoleObject()
{
	IConsoleManager::Get().UnregisterConsoleObject(Target);
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)) {}
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)) {}
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)) {}
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)) {}
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, const FConsoleVariableDelegate& Callback, uint32 Flags)
	: FAutoConsoleVariableRef(Name, RefValue, Help, Flags) { AsVariable()->SetOnChangedCallback(Callback); }
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, const FConsoleVariableDelegate& Callback, uint32 Flags)
	: FAutoConsoleVariableRef(Name, RefValue, Help, Flags) { AsVariable()->SetOnChangedCallback(Callback); }
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, const FConsoleVariableDelegate& Callback, uint32 Flags)
	: FAutoConsoleVariableRef(Name, RefValue, Help, Flags) { AsVariable()->SetOnChangedCallback(Callback); }

FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsAndOutputDeviceDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
FAutoConsoleCommandWithWorld::FAutoConsoleCommandWithWorld(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
FAutoConsoleCommandWithWorldAndArgs::FAutoConsoleCommandWithWorldAndArgs(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
FAutoConsoleCommandWithOutputDevice::FAutoConsoleCommandWithOutputDevice(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
