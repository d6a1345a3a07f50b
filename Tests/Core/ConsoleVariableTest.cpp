// Console variables and commands: registration, lookup ignoring case, conversions, set-by priorities, console input.
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace
{
	class FStringOutputDevice : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override { Lines.Add(V); }
		TArray<FString> Lines;
	};

	// Unregisters (and destroys) everything a test registered.
	struct FUnregisterAll
	{
		explicit FUnregisterAll(std::initializer_list<const TCHAR*> InNames) : Names(InNames) {}
		~FUnregisterAll()
		{
			for (const TCHAR* Name : Names)
			{
				IConsoleManager::Get().UnregisterConsoleObject(Name, false);
			}
		}
		std::vector<const TCHAR*> Names;
	};
}

TEST(ConsoleVariables, RegisterFindAndConvert)
{
	FUnregisterAll Cleanup({TEXT("z9.Test.Int"), TEXT("z9.Test.Float"), TEXT("z9.Test.Bool"), TEXT("z9.Test.String")});
	IConsoleManager& Manager = IConsoleManager::Get();
	Manager.RegisterConsoleVariable(TEXT("z9.Test.Int"), 42, TEXT("An int"));
	Manager.RegisterConsoleVariable(TEXT("z9.Test.Float"), 2.5f, TEXT("A float"));
	Manager.RegisterConsoleVariable(TEXT("z9.Test.Bool"), true, TEXT("A bool"));
	Manager.RegisterConsoleVariable(TEXT("z9.Test.String"), TEXT("0.75 litres"), TEXT("A string"), ECVF_ReadOnly);

	const struct
	{
		const TCHAR* Name;
		int32 Int;
		float Float;
		bool bBool;
		const TCHAR* String;
	} Cases[] = {
		{TEXT("Z9.TEST.INT"), 42, 42.0f, true, TEXT("42")},
		{TEXT("z9.test.float"), 2, 2.5f, true, TEXT("2.5")},
		{TEXT("z9.Test.Bool"), 1, 1.0f, true, TEXT("true")},
		{TEXT("z9.Test.String"), 0, 0.75f, false, TEXT("0.75 litres")},
	};
	for (const auto& Case : Cases)
	{
		IConsoleVariable* Variable = Manager.FindConsoleVariable(Case.Name);
		ASSERT_NE(Variable, nullptr) << FString(Case.Name);
		EXPECT_EQ(Variable->GetInt(), Case.Int) << FString(Case.Name);
		EXPECT_FLOAT_EQ(Variable->GetFloat(), Case.Float) << FString(Case.Name);
		EXPECT_EQ(Variable->GetBool(), Case.bBool) << FString(Case.Name);
		EXPECT_EQ(Variable->GetString(), FString(Case.String)) << FString(Case.Name);
	}
	IConsoleVariable* IntVar = Manager.FindConsoleVariable(TEXT("z9.test.int"));
	EXPECT_TRUE(IntVar->IsVariableInt());
	EXPECT_NE(IntVar->AsVariableInt(), nullptr);
	EXPECT_EQ(IntVar->AsVariableFloat(), nullptr);
	EXPECT_EQ(FString(IntVar->GetHelp()), FString(TEXT("An int")));
	EXPECT_TRUE(Manager.FindConsoleVariable(TEXT("z9.Test.String"))->TestFlags(ECVF_ReadOnly));
	EXPECT_EQ(Manager.FindConsoleVariable(TEXT("z9.Test.Missing")), nullptr);
	EXPECT_EQ(Manager.FindTConsoleVariableDataInt(TEXT("z9.Test.Int"))->GetValueOnGameThread(), 42);
}

TEST(ConsoleVariables, SetFromTextAndPriorities)
{
	FUnregisterAll Cleanup({TEXT("z9.Test.Priority")});
	IConsoleVariable* Variable = IConsoleManager::Get().RegisterConsoleVariable(TEXT("z9.Test.Priority"), 1, TEXT(""));
	int32 Changes = 0;
	Variable->SetOnChangedCallback(FConsoleVariableDelegate::CreateLambda([&Changes](IConsoleVariable*) { ++Changes; }));

	Variable->Set(TEXT("5"));
	EXPECT_EQ(Variable->GetInt(), 5);
	Variable->Set(TEXT("7"), ECVF_SetByConsole);
	EXPECT_EQ(Variable->GetInt(), 7);
	// A lower priority than the console's is ignored.
	Variable->Set(TEXT("9"), ECVF_SetByCode);
	Variable->Set(TEXT("9"), ECVF_SetByProjectSetting);
	EXPECT_EQ(Variable->GetInt(), 7);
	Variable->Set(TEXT("11"), ECVF_SetByConsole);
	EXPECT_EQ(Variable->GetInt(), 11);
	EXPECT_EQ(Variable->GetFlags() & ECVF_SetByMask, ECVF_SetByConsole);
	EXPECT_EQ(Changes, 3);

	Variable->Set(12, ECVF_SetByConsole);
	EXPECT_EQ(Variable->GetInt(), 12);
	Variable->Set(TEXT("not a number"), ECVF_SetByConsole);
	EXPECT_EQ(Variable->GetInt(), 0);
}

TEST(ConsoleVariables, AutoVariableLifetimeAndKeptState)
{
	{
		TAutoConsoleVariable<int32> CVar(TEXT("z9.Test.Auto"), 3, TEXT("Auto-registered"));
		EXPECT_EQ(CVar.GetValueOnGameThread(), 3);
		IConsoleManager::Get().FindConsoleVariable(TEXT("z9.test.auto"))->Set(TEXT("8"));
		EXPECT_EQ(CVar.GetValueOnGameThread(), 8);
		EXPECT_EQ(CVar->GetInt(), 8);
	}
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("z9.Test.Auto")), nullptr);
	EXPECT_FALSE(IConsoleManager::Get().IsNameRegistered(TEXT("z9.Test.Auto")));
	{
		// Registering again brings back the value it had.
		TAutoConsoleVariable<int32> Again(TEXT("z9.Test.Auto"), 3, TEXT("Auto-registered"));
		EXPECT_EQ(Again.GetValueOnGameThread(), 8);
	}
	IConsoleManager::Get().UnregisterConsoleObject(TEXT("z9.Test.Auto"), false);

	TAutoConsoleVariable<FString> Text(TEXT("z9.Test.AutoString"), TEXT("hello"), TEXT(""));
	TAutoConsoleVariable<bool> Flag(TEXT("z9.Test.AutoBool"), false, TEXT(""));
	TAutoConsoleVariable<float> Number(TEXT("z9.Test.AutoFloat"), 0.25f, TEXT(""));
	Text->Set(TEXT("world"));
	Flag->Set(TEXT("True"));
	EXPECT_EQ(Text.GetValueOnGameThread(), FString(TEXT("world")));
	EXPECT_TRUE(Flag.GetValueOnAnyThread());
	EXPECT_FLOAT_EQ(Number.GetValueOnGameThread(), 0.25f);
}

TEST(ConsoleVariables, ReferenceVariables)
{
	int32 Quality = 2;
	FString Mode(TEXT("fast"));
	{
		FAutoConsoleVariableRef QualityRef(TEXT("z9.Test.Quality"), Quality, TEXT("Quality level"));
		FAutoConsoleVariableRef ModeRef(TEXT("z9.Test.Mode"), Mode, TEXT("Mode"));
		EXPECT_EQ(QualityRef->GetInt(), 2);
		QualityRef->Set(TEXT("4"));
		ModeRef->Set(TEXT("exact"));
		EXPECT_EQ(Quality, 4);
		EXPECT_EQ(Mode, FString(TEXT("exact")));
		Quality = 5;
		EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("z9.Test.Quality"))->GetInt(), 5);
	}
	// The variable kept after unregistration no longer touches the outside value.
	int32 Other = 0;
	{
		FAutoConsoleVariableRef Again(TEXT("z9.Test.Quality"), Other, TEXT("Quality level"));
		EXPECT_EQ(Other, 5);
	}
	IConsoleManager::Get().UnregisterConsoleObject(TEXT("z9.Test.Quality"), false);
	IConsoleManager::Get().UnregisterConsoleObject(TEXT("z9.Test.Mode"), false);
}

TEST(ConsoleVariables, DuplicateRegistrationIsKeptApart)
{
	FUnregisterAll Cleanup({TEXT("z9.Test.Twice")});
	IConsoleVariable* First = IConsoleManager::Get().RegisterConsoleVariable(TEXT("z9.Test.Twice"), 1, TEXT(""));
	IConsoleVariable* Second = IConsoleManager::Get().RegisterConsoleVariable(TEXT("Z9.TEST.TWICE"), TEXT("text"), TEXT(""));
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(First, Second);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("z9.Test.Twice")), First);
	IConsoleManager::Get().UnregisterConsoleObject(Second, false);
}

TEST(ConsoleCommands, ConsoleInput)
{
	FUnregisterAll Cleanup({TEXT("z9.Test.Echo"), TEXT("z9.Test.Count"), TEXT("z9.Test.Value"), TEXT("z9.Test.Locked")});
	IConsoleManager& Manager = IConsoleManager::Get();
	TArray<FString> Received;
	int32 Calls = 0;
	Manager.RegisterConsoleCommand(TEXT("z9.Test.Echo"), TEXT("Echoes its arguments"),
		FConsoleCommandWithArgsDelegate::CreateLambda([&Received](const TArray<FString>& Args) { Received = Args; }));
	Manager.RegisterConsoleCommand(TEXT("z9.Test.Count"), TEXT("Counts"), FConsoleCommandDelegate::CreateLambda([&Calls] { ++Calls; }));
	Manager.RegisterConsoleVariable(TEXT("z9.Test.Value"), 1, TEXT("A value to set"));
	Manager.RegisterConsoleVariable(TEXT("z9.Test.Locked"), 1, TEXT("Read-only"), ECVF_ReadOnly);

	FStringOutputDevice Output;
	EXPECT_TRUE(Manager.ProcessUserConsoleInput(TEXT("z9.test.echo one \"two three\" 4"), Output, nullptr));
	EXPECT_EQ(Received, (TArray<FString>{TEXT("one"), TEXT("two three"), TEXT("4")}));
	EXPECT_TRUE(Manager.ProcessUserConsoleInput(TEXT("z9.Test.Count"), Output, nullptr));
	EXPECT_EQ(Calls, 1);

	EXPECT_TRUE(Manager.ProcessUserConsoleInput(TEXT("z9.Test.Value 6"), Output, nullptr));
	EXPECT_EQ(Manager.FindConsoleVariable(TEXT("z9.Test.Value"))->GetInt(), 6);
	EXPECT_TRUE(Manager.ProcessUserConsoleInput(TEXT("z9.Test.Value"), Output, nullptr));
	EXPECT_TRUE(Manager.ProcessUserConsoleInput(TEXT("z9.Test.Locked 5"), Output, nullptr));
	EXPECT_EQ(Manager.FindConsoleVariable(TEXT("z9.Test.Locked"))->GetInt(), 1);
	EXPECT_FALSE(Manager.ProcessUserConsoleInput(TEXT("z9.Test.Unknown 1"), Output, nullptr));
	EXPECT_FALSE(Manager.ProcessUserConsoleInput(TEXT("   "), Output, nullptr));

	const TArray<FString> Expected = {TEXT("z9.Test.Value = \"6\""), TEXT("z9.Test.Value = \"6\""), TEXT("Error: z9.Test.Locked is read only!")};
	EXPECT_EQ(Output.Lines, Expected);

	TArray<FString> Names;
	Manager.ForEachConsoleObjectThatStartsWith(FConsoleObjectVisitor::CreateLambda([&Names](const TCHAR* Name, IConsoleObject*) { Names.Add(Name); }), TEXT("z9.test."));
	EXPECT_EQ(Names, (TArray<FString>{TEXT("z9.Test.Count"), TEXT("z9.Test.Echo"), TEXT("z9.Test.Locked"), TEXT("z9.Test.Value")}));
}

TEST(ConsoleCommands, AutoCommandUnregisters)
{
	int32 Calls = 0;
	FStringOutputDevice Output;
	{
		FAutoConsoleCommand Command(TEXT("z9.Test.AutoCommand"), TEXT("Help"), FConsoleCommandDelegate::CreateLambda([&Calls] { ++Calls; }));
		EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("z9.Test.AutoCommand"), Output, nullptr));
		EXPECT_NE(IConsoleManager::Get().FindConsoleObject(TEXT("z9.Test.AutoCommand"))->AsCommand(), nullptr);
	}
	EXPECT_FALSE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("z9.Test.AutoCommand"), Output, nullptr));
	EXPECT_EQ(Calls, 1);
}
