// The web-bridge module's start-up and shut-down in a started engine, and its style set.
#include "McpTestSupport.h"

#include "Brushes/SlateImageBrush.h"
#include "HttpServerModule.h"
#include "Interfaces/IPluginManager.h"
#include "Logging/LogCapture.h"
#include "Misc/Paths.h"
#include "Styling/SlateStyleRegistry.h"
#include "Z9TestProject.h"
#include "Z9veltaWebBridgeStyle.h"

#include <future>

using namespace Z9McpTest;

namespace
{
	// Shared by every test here, since the style set is looked up in the Slate style registry by
	// this name.
	const FName StyleName(TEXT("Z9veltaWebBridgeStyle"));
}

// The test needs this order: start the engine, check the log, the style and the health endpoint,
// then stop the engine and check that all three are gone.
TEST(WebBridgeModule, StartsStyleAndMcpServerAndRemovesThemAtShutdown)
{
	// Created before the engine starts, so that messages logged during start-up are captured.
	FLogCapture Log;
	FZ9TestProject Project(/*bWithPlugin*/ true);
	FString Error;
	// The port map sends port 30011 to 0. The log lines still name 30011, and the port actually in
	// use is read back below with GetBoundPort.
	ASSERT_TRUE(Project.StartEngine(&Error, TEXT("-HttpServerPortMap=30011:0"))) << TCHAR_TO_UTF8(*Error);

	// Two separate lines are expected: one at Display verbosity with the /sse path, and one at Log
	// verbosity without it.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9 MCP: server listening on http://127.0.0.1:30011/sse")));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Z9 MCP: server listening on http://127.0.0.1:30011")));
	const ISlateStyle* Style = FSlateStyleRegistry::FindSlateStyle(StyleName);
	ASSERT_NE(Style, nullptr);
	EXPECT_EQ(Style->GetContentRootDir(), FPaths::Combine(FZ9TestProject::GetSourceDir(), TEXT("Plugins/Z9VELTA/Resources")));

	const int32 Port = FHttpServerModule::Get().GetBoundPort(30011);
	ASSERT_GT(Port, 0);
	httplib::Client Client("127.0.0.1", Port);
	httplib::Result Health = Client.Get("/health");
	ASSERT_TRUE(Health);
	EXPECT_EQ(Health->status, 200);

	Project.StopEngine();
	// Exactly one stop message is expected, so stopping the engine must not shut the server down
	// twice.
	EXPECT_EQ(Log.Count(ELogVerbosity::Log, TEXT("Z9 MCP: server stopped")), 1);
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(StyleName), nullptr);
	// A failed request gives an empty httplib::Result, which tests false, so this checks that
	// nothing answers on the old port.
	EXPECT_FALSE(Client.Get("/health"));
}

TEST(WebBridgeModule, PortInUseLeavesTheModuleRunningWithoutServer)
{
	// Keeps a port occupied for the whole test, so the mapped port 30011 cannot be bound.
	FBusyPort Other;
	const int Busy = Other.Port;
	FLogCapture Log;
	{
		FZ9TestProject Project(/*bWithPlugin*/ true);
		ASSERT_TRUE(Project.StartEngine(nullptr, FString::Printf(TEXT("-HttpServerPortMap=30011:%d"), Busy)));
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9 MCP: failed to start server on port 30011 (port in use? firewall?). Other plugin functionality is unaffected.")));
		EXPECT_FALSE(Log.ContainsSubstring(TEXT("Z9 MCP: server listening")));
		// The style set is still registered, so a failed bind affects only the server.
		EXPECT_NE(FSlateStyleRegistry::FindSlateStyle(StyleName), nullptr);
		Project.StopEngine();
	}
	// Checked after the project scope ends. A server that never started must not log a stop
	// message.
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("Z9 MCP: server stopped")));
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(StyleName), nullptr);
}

TEST(WebBridgeStyle, EntriesAndLifetime)
{
	FZ9TestProject Project(/*bWithPlugin*/ true);
	Project.MakeCurrent();
	// The plugin list is refreshed after MakeCurrent so that the test project's plugin is known
	// before the style set is built.
	IPluginManager::Get().RefreshPluginsList();
	FZ9veltaWebBridgeStyle::Initialize();
	const ISlateStyle* First = FSlateStyleRegistry::FindSlateStyle(StyleName);
	// A second Initialize must keep the first set: the registry and Get() both still return the
	// first pointer.
	FZ9veltaWebBridgeStyle::Initialize();
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(StyleName), First);
	EXPECT_EQ(&FZ9veltaWebBridgeStyle::Get(), First);
	EXPECT_EQ(FZ9veltaWebBridgeStyle::GetStyleSetName(), StyleName);

	// Each brush key is paired with its expected image file name and its square size in pixels.
	struct FCase { const TCHAR* Key; const TCHAR* File; double Size; };
	const FCase Cases[] = {
		{TEXT("Z9veltaWebBridge.OpenPluginWindow"), TEXT("Z9VELTA_Logo.svg"), 40},
		{TEXT("Z9VELTA.Z9VELTALargeIcon"), TEXT("Z9VELTA_Logo.svg"), 40},
		{TEXT("Z9VELTA.Z9VELTAWindowIcon"), TEXT("Z9VELTA_Logo.svg"), 16},
		{TEXT("Z9VELTA.NotificationIcon"), TEXT("Z9VELTA_Logo_40x.png"), 20},
		{TEXT("Z9VELTA.CatalogIcon"), TEXT("Z9Catalog_icon.svg"), 20},
		{TEXT("Z9VELTA.CatalogIcon.Large"), TEXT("Z9Catalog_icon.svg"), 40},
		{TEXT("Z9VELTA.OutlinerIcon"), TEXT("Z9Outliner_icon.svg"), 20},
		{TEXT("Z9VELTA.OutlinerIcon.Large"), TEXT("Z9Outliner_icon.svg"), 40},
	};
	for (const FCase& Case : Cases)
	{
		const FSlateBrush* Brush = First->GetOptionalBrush(Case.Key, nullptr, nullptr);
		ASSERT_NE(Brush, nullptr) << TCHAR_TO_UTF8(Case.Key);
		const FString File = Brush->GetResourceName().ToString();
		EXPECT_EQ(FPaths::GetCleanFilename(File), FString(Case.File)) << TCHAR_TO_UTF8(Case.Key);
		EXPECT_TRUE(FPaths::FileExists(File)) << TCHAR_TO_UTF8(*File);
		EXPECT_EQ(Brush->GetImageSize(), FVector2D(Case.Size, Case.Size)) << TCHAR_TO_UTF8(Case.Key);
		// A brush is of vector type exactly when its file ends in .svg. For example,
		// NotificationIcon uses a .png file, so its brush must not be vector.
		EXPECT_EQ(Brush->GetImageType() == ESlateBrushImageType::Vector, File.EndsWith(TEXT(".svg"))) << TCHAR_TO_UTF8(Case.Key);
	}
	// A key that was never registered returns nullptr instead of a default brush.
	EXPECT_EQ(First->GetOptionalBrush(TEXT("Z9veltaWebBridge.ViewProductDetails"), nullptr, nullptr), nullptr);
	EXPECT_EQ(First->GetColor(TEXT("Z9VELTA.Red")), FLinearColor(0.623961f, 0.064803f, 0.038204f, 1.0f));
	EXPECT_EQ(First->GetFontStyle(TEXT("Z9VELTA.Heading")).Size, 14.0f);
	EXPECT_EQ(First->GetFontStyle(TEXT("Z9VELTA.HeadingBig")).Size, 18.0f);

	FZ9veltaWebBridgeStyle::Shutdown();
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(StyleName), nullptr);
}

TEST(WebBridgeModule, RequestWaitingForTheGameThreadIsAnsweredAtShutdown)
{
	FZ9TestProject Project(/*bWithPlugin*/ true);
	ASSERT_TRUE(Project.StartEngine(nullptr, TEXT("-HttpServerPortMap=30011:0")));
	const int32 Port = FHttpServerModule::Get().GetBoundPort(30011);
	ASSERT_GT(Port, 0);
	// Runs the game-thread tasks already queued, so the wait below is for tasks posted after this
	// point.
	FGameThreadTaskQueue::Get().ProcessAll();
	// The request runs on its own thread because its answer waits for the game thread. The
	// 30-second read timeout is longer than the 20-second wait below.
	std::future<httplib::Result> Reply = std::async(std::launch::async, [Port]()
	{
		httplib::Client Client("127.0.0.1", Port);
		Client.set_read_timeout(30, 0);
		return Client.Post("/mcp", TCHAR_TO_UTF8(*ToolCall(TEXT("ue_get_camera"))), "application/json");
	});
	const double Deadline = FPlatformTime::Seconds() + 20.0;
	// Polls in 10-millisecond steps until a task is pending or 20 seconds have passed.
	while (FGameThreadTaskQueue::Get().NumPending() == 0 && FPlatformTime::Seconds() < Deadline)
	{
		FGameThreadTaskQueue::Get().WaitForTasks(0.01);
	}
	// The tool call waits on the game thread; on a busy machine other posts of the start-up may still wait beside it.
	ASSERT_GE(FGameThreadTaskQueue::Get().NumPending(), 1);
	// Stopping the engine with the task still queued must still answer the request, with status
	// 200 and a body that contains "fov".
	Project.StopEngine();
	httplib::Result Result = Reply.get();
	ASSERT_TRUE(Result);
	EXPECT_EQ(Result->status, 200);
	EXPECT_NE(Result->body.find("fov"), std::string::npos) << Result->body;
}
