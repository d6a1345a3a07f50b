// Shared pieces of the web browser tests: the game-thread pump, a loopback HTTPS server with a test CA, page events.
#pragma once

#include "Async/GameThreadTaskQueue.h"
#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "HAL/PlatformTime.h"
#include "IWebBrowserWindow.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "SWebBrowser.h"
#include "Z9ChildProcess.h"
#include "Z9TestProject.h"

#include <unistd.h>

namespace WebBrowserTest
{
	/** Runs the game thread's tasks and tickers until Condition holds or TimeoutSeconds pass. */
	template <typename PredicateType>
	bool PumpUntil(PredicateType Condition, double TimeoutSeconds = 20.0)
	{
		const double Deadline = FPlatformTime::Seconds() + TimeoutSeconds;
		while (!Condition())
		{
			if (FPlatformTime::Seconds() > Deadline)
			{
				return false;
			}
			FGameThreadTaskQueue::Get().WaitForTasks(0.02);
			FGameThreadTaskQueue::Get().ProcessAll();
			FTSTicker::GetCoreTicker().Tick(0.02f);
		}
		return true;
	}

	inline bool IsChromiumInstalled()
	{
		return access("/usr/bin/chromium-headless-shell", X_OK) == 0;
	}

	struct FConsoleLine
	{
		FString Message;
		FString Source;
		int32 Line = 0;
		EWebBrowserConsoleLogSeverity Severity = EWebBrowserConsoleLogSeverity::Default;
	};

	/** A widget with every event recorded. */
	struct FObservedBrowser
	{
		TSharedPtr<SWebBrowser> Widget;
		TArray<FString> Urls;
		TArray<FConsoleLine> Console;
		int32 LoadsCompleted = 0;
		int32 LoadErrors = 0;
		/** Runs at each load start, inside the event. */
		TFunction<void()> OnLoadStarted;

		explicit FObservedBrowser(const FString& InitialURL)
		{
			Widget = SNew(SWebBrowser)
				.InitialURL(InitialURL)
				.ShowControls(false)
				.ShowAddressBar(false)
				.SupportsTransparency(false)
				.BrowserFrameRate(30)
				.OnUrlChanged_Lambda([this](const FText& Url) { Urls.Add(Url.ToString()); })
				.OnLoadCompleted_Lambda([this]() { ++LoadsCompleted; })
				.OnLoadError_Lambda([this]() { ++LoadErrors; })
				.OnLoadStarted_Lambda([this]() { if (OnLoadStarted) { OnLoadStarted(); } })
				.OnConsoleMessage_Lambda([this](const FString& Message, const FString& Source, int32 Line, EWebBrowserConsoleLogSeverity Severity)
				{
					Console.Add({Message, Source, Line, Severity});
				});
		}

		const FConsoleLine* FindConsole(const FString& Message) const
		{
			return Console.FindByPredicate([&Message](const FConsoleLine& Entry) { return Entry.Message == Message; });
		}
		const FConsoleLine* FindConsoleStartingWith(const FString& Prefix) const
		{
			return Console.FindByPredicate([&Prefix](const FConsoleLine& Entry) { return Entry.Message.StartsWith(Prefix, ESearchCase::CaseSensitive); });
		}
		/** Loads URL and waits for the next completed load. */
		bool LoadAndWait(const FString& URL)
		{
			const int32 Before = LoadsCompleted;
			Widget->LoadURL(URL);
			return PumpUntil([this, Before]() { return LoadsCompleted > Before; });
		}
		/** Runs a script and waits for a console line starting with Prefix. */
		const FConsoleLine* RunAndWaitFor(const FString& Script, const FString& Prefix)
		{
			const int32 Before = Console.Num();
			Widget->ExecuteJavascript(Script);
			const FConsoleLine* Found = nullptr;
			PumpUntil([&]()
			{
				for (int32 Index = Before; Index < Console.Num(); ++Index)
				{
					if (Console[Index].Message.StartsWith(Prefix, ESearchCase::CaseSensitive))
					{
						Found = &Console[Index];
						return true;
					}
				}
				return false;
			});
			return Found;
		}
	};

	/**
	 * A test project whose engine configuration maps catalog.z9.test and api.z9.test to a loopback HTTPS server signed by a
	 * test CA made here with openssl (every other host resolves to nothing), and trusts that CA.
	 */
	class FLoopbackSite
	{
	public:
		bool Start(FString& OutError)
		{
			const FString Dir = Project.GetDir();
			const FString Openssl = TEXT("/usr/bin/openssl");
			FString Output;
			const TArray<TArray<FString>> Commands = {
				{TEXT("req"), TEXT("-x509"), TEXT("-newkey"), TEXT("ec"), TEXT("-pkeyopt"), TEXT("ec_paramgen_curve:prime256v1"), TEXT("-nodes"),
					TEXT("-keyout"), Dir / TEXT("ca.key"), TEXT("-out"), Dir / TEXT("ca.pem"), TEXT("-days"), TEXT("2"), TEXT("-subj"), TEXT("/CN=Web Browser Test CA"),
					TEXT("-addext"), TEXT("basicConstraints=critical,CA:TRUE"), TEXT("-addext"), TEXT("keyUsage=critical,keyCertSign")},
				{TEXT("req"), TEXT("-newkey"), TEXT("ec"), TEXT("-pkeyopt"), TEXT("ec_paramgen_curve:prime256v1"), TEXT("-nodes"), TEXT("-keyout"),
					Dir / TEXT("server.key"), TEXT("-out"), Dir / TEXT("server.csr"), TEXT("-subj"), TEXT("/CN=catalog.z9.test")},
				{TEXT("x509"), TEXT("-req"), TEXT("-in"), Dir / TEXT("server.csr"), TEXT("-CA"), Dir / TEXT("ca.pem"), TEXT("-CAkey"), Dir / TEXT("ca.key"),
					TEXT("-CAcreateserial"), TEXT("-out"), Dir / TEXT("server.pem"), TEXT("-days"), TEXT("2"), TEXT("-extfile"), Dir / TEXT("server.ext")},
			};
			FFileHelper::SaveStringToFile(TEXT("subjectAltName=DNS:catalog.z9.test,DNS:api.z9.test\nextendedKeyUsage=serverAuth\n"), *(Dir / TEXT("server.ext")));
			for (const TArray<FString>& Arguments : Commands)
			{
				if (FZ9ChildProcess::Run(Openssl, Arguments, Output, 60.0) != 0)
				{
					OutError = TEXT("openssl failed: ") + Output;
					return false;
				}
			}
			FString Server;
			FString Authority;
			FFileHelper::LoadFileToString(Server, *(Dir / TEXT("server.pem")));
			FFileHelper::LoadFileToString(Authority, *(Dir / TEXT("ca.pem")));
			// The server sends its chain, so the CA's key is seen by the browser.
			FFileHelper::SaveStringToFile(Server + Authority, *(Dir / TEXT("chain.pem")));

			if (!ServerProcess.Start(TEXT("/usr/bin/python3"), {TEXT(WEB_TEST_SERVER), TEXT("--cert"), Dir / TEXT("chain.pem"), TEXT("--key"), Dir / TEXT("server.key")}) ||
				!ServerProcess.WaitForOutput(TEXT("\n"), 30.0))
			{
				OutError = TEXT("the test server did not start: ") + ServerProcess.GetOutput();
				return false;
			}
			const FString FirstLine = ServerProcess.GetOutput();
			if (!FirstLine.StartsWith(TEXT("PORT ")))
			{
				OutError = TEXT("the test server did not start: ") + FirstLine;
				return false;
			}
			Port = FCString::Atoi(*FirstLine.Mid(5));
			WriteConfig(FString::Printf(TEXT("[WebBrowser]\n+HostResolverRules=MAP catalog.z9.test:443 127.0.0.1:%d\n+HostResolverRules=MAP api.z9.test:443 127.0.0.1:%d\n")
				TEXT("+HostResolverRules=MAP * ~NOTFOUND\n+HostResolverRules=EXCLUDE 127.0.0.1\n+TrustedCertificates=%s\n")
				// Test machines and containers often lack the user namespaces that Chromium's sandbox needs; the pages are the tests' own.
				TEXT("bDisableSandbox=True\n"), Port, Port, *(Dir / TEXT("ca.pem"))));
			return true;
		}

		void WriteConfig(const FString& EngineIni)
		{
			FFileHelper::SaveStringToFile(EngineIni, *(Project.GetDir() / TEXT("Config") / TEXT("DefaultEngine.ini")));
			Project.MakeCurrent();
		}

		/** The server's line for the request whose path is Path, once it arrived. */
		bool FindRequest(const FString& Path, FString& OutCookies)
		{
			const FString Needle = TEXT("REQUEST ") + Path + TEXT(" COOKIE ");
			ServerProcess.WaitForOutput(Needle, 0.05);
			const FString Output = ServerProcess.GetOutput();
			const int32 At = Output.Find(Needle, ESearchCase::CaseSensitive);
			if (At == INDEX_NONE)
			{
				return false;
			}
			const int32 Start = At + Needle.Len();
			int32 End = Output.Find(TEXT("\n"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Start);
			OutCookies = Output.Mid(Start, (End == INDEX_NONE ? Output.Len() : End) - Start);
			return true;
		}

		FZ9TestProject Project;
		FZ9ChildProcess ServerProcess;
		int32 Port = 0;
	};
}
