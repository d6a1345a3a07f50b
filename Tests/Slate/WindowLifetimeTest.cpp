// Windows added to the application: their arguments, the closed callback running once however a window is closed,
// and closing a window again (or one the user already closed) doing nothing.
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	class WindowLifetimeTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override { FSlateApplication::Create(); }
		virtual void TearDown() override { FSlateApplication::Shutdown(); }

		static TSharedRef<SWindow> MakeLoginLikeWindow()
		{
			return SNew(SWindow)
				.Title(FText::FromString(TEXT("Sign in")))
				.ClientSize(FVector2D(400.0, 620.0))
				.SizingRule(ESizingRule::FixedSize)
				.SupportsMaximize(false)
				.SupportsMinimize(false)
				.IsTopmostWindow(true)
				[
					SNew(STextBlock).Text(FText::FromString(TEXT("Page")))
				];
		}
	};
}

TEST_F(WindowLifetimeTest, AFixedTopmostWindowKeepsItsArguments)
{
	TSharedRef<SWindow> Window = FSlateApplication::Get().AddWindow(MakeLoginLikeWindow());
	EXPECT_TRUE(Window->IsVisible());
	EXPECT_EQ(Window->GetTitle().ToString(), TEXT("Sign in"));
	EXPECT_EQ(Window->GetClientSizeInScreen(), FVector2D(400.0, 620.0));
	EXPECT_EQ(Window->GetSizingRule(), ESizingRule::FixedSize);
	EXPECT_FALSE(Window->HasMaximizeBox());
	EXPECT_FALSE(Window->HasMinimizeBox());
	EXPECT_TRUE(Window->HasCloseBox());
	EXPECT_TRUE(Window->IsTopmostWindow());
	EXPECT_EQ(Window->GetAutoCenter(), EAutoCenter::PreferredWorkArea);
}

TEST_F(WindowLifetimeTest, TheClosedCallbackRunsOnceHoweverTheWindowCloses)
{
	enum class EHow
	{
		RequestThenTick,
		RequestTwiceThenTick,
		DestroyNow,
		UserClosedThenRequest,
		ApplicationShutdown,
	};
	struct FCase
	{
		const char* Name;
		EHow How;
	};
	const FCase Cases[] = {
		{"request, then tick", EHow::RequestThenTick},
		{"request twice, then tick", EHow::RequestTwiceThenTick},
		{"destroy at once", EHow::DestroyNow},
		{"closed by the user, then requested again", EHow::UserClosedThenRequest},
		{"application shut down", EHow::ApplicationShutdown},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FSlateApplication::Create();
		FSlateApplication& App = FSlateApplication::Get();
		TSharedRef<SWindow> Window = App.AddWindow(MakeLoginLikeWindow());
		int32 Closed = 0;
		Window->SetOnWindowClosed(FOnWindowClosed::CreateLambda([&Closed](const TSharedRef<SWindow>&) { ++Closed; }));
		switch (Case.How)
		{
			case EHow::RequestThenTick:
				Window->RequestDestroyWindow();
				EXPECT_EQ(Closed, 0);
				App.TickWithDeltaTime(0.016f);
				break;
			case EHow::RequestTwiceThenTick:
				Window->RequestDestroyWindow();
				App.RequestDestroyWindow(Window);
				App.TickWithDeltaTime(0.016f);
				break;
			case EHow::DestroyNow:
				App.DestroyWindowImmediately(Window);
				break;
			case EHow::UserClosedThenRequest:
				App.DestroyWindowImmediately(Window);
				Window->RequestDestroyWindow();
				App.TickWithDeltaTime(0.016f);
				break;
			case EHow::ApplicationShutdown:
				FSlateApplication::Shutdown();
				break;
		}
		EXPECT_EQ(Closed, 1);
		EXPECT_TRUE(Window->IsWindowClosed());
		EXPECT_FALSE(Window->IsVisible());
		if (FSlateApplication::IsInitialized())
		{
			EXPECT_FALSE(FSlateApplication::Get().GetTopLevelWindows().Contains(Window));
			EXPECT_FALSE(FSlateApplication::Get().GetActiveTopLevelWindow().IsValid());
		}
	}
}

TEST_F(WindowLifetimeTest, TheActiveRegularWindowSkipsMenusAndNotifications)
{
	FSlateApplication& App = FSlateApplication::Get();
	EXPECT_FALSE(App.GetActiveTopLevelRegularWindow().IsValid());
	TSharedRef<SWindow> Main = App.AddWindow(SNew(SWindow).Title(FText::FromString(TEXT("Main"))));
	TSharedRef<SWindow> Menu = App.AddWindow(SNew(SWindow).Type(EWindowType::Menu));
	EXPECT_EQ(App.GetActiveTopLevelWindow(), Menu);
	EXPECT_EQ(App.GetActiveTopLevelRegularWindow(), Main);
	TSharedRef<SWindow> Dialog = App.AddWindow(MakeLoginLikeWindow());
	EXPECT_EQ(App.GetActiveTopLevelRegularWindow(), Dialog);
	App.DestroyWindowImmediately(Dialog);
	EXPECT_EQ(App.GetActiveTopLevelRegularWindow(), Main);
}
