/*
 * Tests the core subsystem's session life cycle against a scripted local service. Start-up is
 * covered for a fresh shared folder, for the same library reloaded by a second project of the same
 * user, and for recovery from a damaged library file. The sign-in tests cover password and
 * two-factor replies, local sign-out, session checks that get no reply or are refused, late
 * replies to a collected subsystem or to an earlier session, and session tokens handed over
 * through the catalog page's bridge. Each test starts the engine with a named scenario, drives the
 * subsystem, and waits with Pump for the expected request, log line or notification.
 */
#include "ApiWrapper.h"
#include "Framework/Docking/TabManager.h"
#include "Widgets/Docking/SDockTab.h"
#include "Z9LibraryFile.h"
#include "UObject/CallFunctionByName.h"
#include "UObject/Package.h"
#include "Z9CoreEngineTest.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/Class.h"

namespace
{
	/** The "Z9..." lines of the core's start-up, in order. */
	TArray<FString> StartUpLines(const FLogCapture& Log)
	{
		TArray<FString> Lines;
		for (const FLogCaptureEntry& Entry : Log.GetEntries(FName(TEXT("LogZ9VELTA"))))
		{
			const FString& Message = Entry.Message;
			// These prefixes keep only the start-up messages and drop other LogZ9VELTA lines such
			// as session-check results, so the list can be compared for equality with an exact
			// expected sequence.
			if (Message.StartsWith(TEXT("Z9VELTA: Plugin"), ESearchCase::CaseSensitive) || Message.StartsWith(TEXT("Z9 "), ESearchCase::CaseSensitive)
				|| Message.StartsWith(TEXT("Z9velta"), ESearchCase::CaseSensitive) || Message.StartsWith(TEXT("Z9Library"), ESearchCase::CaseSensitive))
			{
				Lines.Add(Entry.Message);
			}
		}
		return Lines;
	}

	// Accepts exactly 32 characters from 0-9 and a-f. A hyphenated GUID (36 characters) fails, and
	// so does an upper-case one, because 'A' is outside both ranges.
	bool IsLowerHexGuid(const FString& Text)
	{
		if (Text.Len() != 32)
		{
			return false;
		}
		for (const TCHAR Char : Text)
		{
			if (!((Char >= TEXT('0') && Char <= TEXT('9')) || (Char >= TEXT('a') && Char <= TEXT('f'))))
			{
				return false;
			}
		}
		return true;
	}
}

class SessionTest : public FZ9CoreEngineTest
{
protected:
	/**
	 * Calls a function of the catalog page's bridge object the way the page does: by name, through reflection. The
	 * catalog tab is opened first, since the bridge acts only while its browser shows the catalog site.
	 */
	void CallBridge(const TCHAR* Function, const TArray<FString>& Arguments)
	{
		// An ASSERT inside this void helper returns only from the helper, so callers keep running
		// after a failure here.
		ASSERT_TRUE(FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TEXT("Z9VELTA App"))).IsValid());
		UClass* BridgeClass = FindObject<UClass>(nullptr, TEXT("/Script/Z9veltaWebBridge.Z9JSBridge"));
		ASSERT_NE(BridgeClass, nullptr);
		// A fresh bridge object is made for each call. The tests then check the token's effect in
		// the UApiWrapper cookie jar rather than on this object.
		UObject* Bridge = NewObject<UObject>(GetTransientPackage(), BridgeClass);
		FString Result;
		FString Error;
		// Error is filled only when the reflected call fails, and it is printed with the
		// assertion.
		ASSERT_TRUE(UE::CoreUObject::CallFunctionByName(Bridge, Function, Arguments, Result, &Error)) << TCHAR_TO_UTF8(*Error);
	}
};

TEST_F(SessionTest, StartUpCreatesTheSharedFolderAndANewLibraryThatAnotherProjectThenLoads)
{
	// A fresh project and user folder mean that every "doesn't exist" and "Creating" line appears
	// on this first start.
	StartEngine(LoadScenario(TEXT("SignedIn")));
	const FString SharedFolder = SharedDir();
	const TArray<FString> Expected = {
		TEXT("Z9VELTA: Plugin initialized"),
		TEXT("Z9 Caching Path is ") + SharedFolder,
		TEXT("Z9velta Base Directory doesn't exist. Creating one."),
		TEXT("Z9 Download Path doesn't exist! Creating it."),
		TEXT("Z9Library couldn't be loaded. Creating a new one!"),
		TEXT("Z9velta Subsystem Initialized!"),
	};
	EXPECT_EQ(StartUpLines(Log), Expected) << Log.ToString();
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*(SharedDir() / TEXT("cache"))));
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*(Project.GetContentDir() / TEXT("Z9VELTA"))));
	const FString LibraryID = Subsystem->Z9FileRegistry.LibraryID;
	// A new library gets an ID in the 32-character lower-case hex form. The second project must
	// see the same value.
	EXPECT_TRUE(IsLowerHexGuid(LibraryID)) << LibraryID;
	EXPECT_TRUE(IFileManager::Get().FileExists(*(SharedDir() / TEXT("Z9Library.bin"))));
	EXPECT_NE(Subsystem->GetDownloadManager(), nullptr);

	// The profile reply signed the user in.
	EXPECT_TRUE(Subsystem->GetLoginState());
	EXPECT_EQ(Listener->Events, (TArray<FString>{TEXT("changed:true")}));
	const FZ9TypeUser User = Subsystem->GetCurrentUser();
	EXPECT_EQ(User.UserID, TEXT("u-17"));
	EXPECT_EQ(User.EmailAddress, TEXT("ada@example.com"));
	EXPECT_EQ(User.LastName, TEXT("Lovelace"));
	ASSERT_EQ(RequestsTo(TEXT("/api/account/getProfile")).Num(), 1);
	Listener->RemoveFromRoot();
	Listener = nullptr;
	Project.StopEngine();

	// Another project of the same user shares the library.
	FZ9TestProject Other(true);
	// The same user home means the second engine resolves the same shared folder, and with it the
	// library saved above.
	FZ9ScopedUserFolder SameUser(Project.GetUserHomeDir());
	// The config is written before the second engine starts, so its HTTP client trusts the
	// service's CA file and connects to the same local port.
	FFileHelper::SaveStringToFile(FString::Printf(TEXT("[HTTP.Curl]\nCACertificateFile=%s\n+ConnectTo=::127.0.0.1:%d\n[HTTPServer.Listeners]\nPortMap=30011:0\n"), *Service.GetCAFile(), Service.GetPort()),
		*(Other.GetDir() / TEXT("Config/DefaultEngine.ini")));
	// The log is cleared so that StartUpLines sees only the second start.
	Log.Clear();
	FString Error;
	ASSERT_TRUE(Other.StartEngine(&Error, TEXT("-HttpServerPortMap=30011:0"))) << Error;
	UZ9Subsystem* OtherSubsystem = GEngine->GetEngineSubsystem<UZ9Subsystem>();
	ASSERT_NE(OtherSubsystem, nullptr);
	EXPECT_EQ(OtherSubsystem->Z9FileRegistry.LibraryID, LibraryID);
	// Compared with the first start, the Download Path line is missing because the cache folder
	// already exists, and the library reports "loaded" instead of creating a new one.
	const TArray<FString> Loaded = {
		TEXT("Z9VELTA: Plugin initialized"),
		TEXT("Z9 Caching Path is ") + SharedFolder,
		TEXT("Z9velta Base Directory doesn't exist. Creating one."),
		TEXT("Z9Library loaded."),
		TEXT("Z9velta Subsystem Initialized!"),
	};
	EXPECT_EQ(StartUpLines(Log), Loaded) << Log.ToString();
	Other.StopEngine();
}

TEST_F(SessionTest, StartUpOverADamagedLibraryReadsItsBackupAndDeletesNothing)
{
	// A library that no longer decodes, beside the backup that an interrupted save left.
	IFileManager::Get().MakeDirectory(*SharedDir(), true);
	// The registry is saved through FZ9LibraryFile elsewhere and then moved under the backup name,
	// so the backup holds a validly encoded library.
	FZ9FileRegistry Saved;
	Saved.LibraryID = TEXT("0123456789abcdef0123456789abcdef");
	FZ9SavedFile File;
	File.ProductID = TEXT("chair-1");
	File.FileName = TEXT("chair-1.cache");
	File.ProductName = TEXT("Chair");
	File.AssetType = TEXT("product");
	Saved.Files.Add(File);
	const FString Elsewhere = Project.GetDir() / TEXT("Elsewhere/Z9Library.bin");
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(Elsewhere), true);
	ASSERT_TRUE(FZ9LibraryFile::Save(Saved, Elsewhere));
	const FString Backup = SharedDir() / TEXT("Z9Library.bin.00112233445566778899AABBCCDDEEFF.bak");
	ASSERT_TRUE(IFileManager::Get().Move(*Backup, *Elsewhere));
	const TArray<uint8> Damaged = {0x13, 0x37, 0xc0, 0xde, 0x42};
	// These bytes replace the main library file, so the start below must fall back to the backup.
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Damaged, *(SharedDir() / TEXT("Z9Library.bin"))));

	StartEngine(LoadScenario(TEXT("SignedIn")));
	// Equal JSON shows that the loaded registry matches the backup's content field for field.
	EXPECT_EQ(Subsystem->Z9FileRegistry.ToJsonString(false), Saved.ToJsonString(false));
	EXPECT_TRUE(StartUpLines(Log).Contains(TEXT("Z9Library loaded."))) << Log.ToString();
	// The line names the backup by the data folder's path as the subsystem spells it.
	int32 ReadFromBackup = 0;
	for (const FLogCaptureEntry& Entry : Log.GetEntries(FName(TEXT("LogZ9VELTA"))))
	{
		// A line counts only if it is at Log verbosity, starts with the damage text, and ends with
		// "/", the backup's file name and a period. Exactly one such line is expected.
		ReadFromBackup += Entry.Verbosity == ELogVerbosity::Log && Entry.Message.StartsWith(TEXT("Z9Library File is damaged; read the library from "), ESearchCase::CaseSensitive)
			&& Entry.Message.EndsWith(TEXT("/") + FPaths::GetCleanFilename(Backup) + TEXT("."), ESearchCase::CaseSensitive) ? 1 : 0;
	}
	EXPECT_EQ(ReadFromBackup, 1) << Log.ToString();
	EXPECT_EQ(Log.Count(ELogVerbosity::Error), 0) << Log.ToString();
	EXPECT_TRUE(IFileManager::Get().FileExists(*Backup));
	TArray<FString> Kept;
	// The damaged file is kept under a "Z9Library.bin.*.damaged" name. The wildcard matches
	// whatever middle part it gets, and the bytes must equal what was written.
	IFileManager::Get().FindFiles(Kept, *(SharedDir() / TEXT("Z9Library.bin.*.damaged")), true, false);
	ASSERT_EQ(Kept.Num(), 1);
	TArray<uint8> KeptBytes;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(KeptBytes, *(SharedDir() / Kept[0])));
	EXPECT_EQ(KeptBytes, Damaged);
}

TEST_F(SessionTest, PasswordSignInTwoFactorAndRefusalsFollowTheRepliesStatus)
{
	// The SignIn scenario starts without a session cookie. Each test mail address below selects a
	// different login reply from the service.
	StartEngine(LoadScenario(TEXT("SignIn")));
	// No session cookie at start: the profile check says the session expired.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Z9VELTA: Session expired, please login")));
	EXPECT_FALSE(Subsystem->GetLoginState());
	EXPECT_EQ(Listener->Events, (TArray<FString>{TEXT("changed:false")}));
	Listener->Events.Reset();

	// Mail selects the service's reply. A null ErrorLine means no Error-level line is expected,
	// and Events is the exact listener sequence, which may be empty.
	struct FCase
	{
		const TCHAR* Mail;
		const TCHAR* Notification;
		const TCHAR* ErrorLine;
		TArray<FString> Events;
	};
	const FCase Cases[] = {
		{TEXT("wrong@example.com"), TEXT("Wrong e-mail or password"), TEXT("Error logging in: Wrong e-mail or password"), {TEXT("login:false")}},
		{TEXT("tfa@example.com"), TEXT("Two Factor Required!"), nullptr, {TEXT("tfa")}},
		{TEXT("down@example.com"), TEXT("Error contacting the Z9VELTA backend. Please try again later!"), TEXT("Error logging in! Error contacting the Z9VELTA backend."), {}},
		{TEXT("html@example.com"), TEXT("Error contacting the Z9VELTA backend. Please try again later!"), TEXT("Error logging in! Error contacting the Z9VELTA backend."), {}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Mail));
		FSlateNotificationManager::Get().ClearNotificationsForTesting();
		Listener->Events.Reset();
		Log.Clear();
		// The password holds quotes so that the request body below shows them JSON-escaped.
		Subsystem->LoginUser(Case.Mail, TEXT("secret \"pass\""));
		// Each case ends with exactly one notification, so the first one to appear ends the wait.
		ASSERT_TRUE(Pump([]() { return Z9CoreTest::NotificationTexts().Num() > 0; })) << Log.ToString();
		EXPECT_EQ(Z9CoreTest::NotificationTexts(), (TArray<FString>{Case.Notification}));
		EXPECT_EQ(Log.Count(ELogVerbosity::Error), Case.ErrorLine ? 1 : 0) << Log.ToString();
		if (Case.ErrorLine)
		{
			EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, Case.ErrorLine)) << Log.ToString();
		}
		EXPECT_EQ(Listener->Events, Case.Events);
		EXPECT_FALSE(Subsystem->GetLoginState());
	}
	const TArray<FZ9RecordedRequest> Logins = RequestsTo(TEXT("/api/user/v2/login"));
	// A connection closed without a reply may be tried once more by the HTTP client.
	ASSERT_GE(Logins.Num(), 4);
	EXPECT_EQ(Logins[0].Method, TEXT("POST"));
	// The first recorded body belongs to the first case: a tab-indented JSON object with CRLF line
	// breaks, in which each quote of the password becomes \".
	EXPECT_EQ(Logins[0].Body, TEXT("{\r\n\t\"mail\": \"wrong@example.com\",\r\n\t\"password\": \"secret \\\"pass\\\"\",\r\n\t\"rememberMe\": true\r\n}"));

	// A wrong two-factor code, then the right one, which signs the user in through the profile check.
	FSlateNotificationManager::Get().ClearNotificationsForTesting();
	Listener->Events.Reset();
	// A wrong code yields only the "Invalid code" notification and leaves the session signed out.
	Subsystem->IdentUser(TEXT("000000"));
	ASSERT_TRUE(Pump([]() { return Z9CoreTest::NotificationTexts().Num() > 0; }));
	EXPECT_EQ(Z9CoreTest::NotificationTexts(), (TArray<FString>{TEXT("Invalid code")}));
	Subsystem->IdentUser(TEXT("123456"));
	// The right code reaches the signed-in state through the follow-up profile check, which is why
	// login:true comes before changed:true.
	ASSERT_TRUE(Pump([this]() { return Subsystem->GetLoginState(); })) << Log.ToString();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Successfully logged in!")));
	EXPECT_EQ(Listener->Events, (TArray<FString>{TEXT("login:true"), TEXT("changed:true")}));
	EXPECT_EQ(RequestsTo(TEXT("/api/user/ident")).Last().Body, TEXT("{\r\n\t\"tfa\": \"123456\"\r\n}"));
	EXPECT_EQ(Subsystem->GetCurrentUser().UserID, TEXT("u-17"));

	// Sign-out is local: it fires even when already signed out, and empties the jar.
	Listener->Events.Reset();
	// The second call shows that sign-out broadcasts again even when the state is already false.
	Subsystem->LogoutUser();
	Subsystem->LogoutUser();
	EXPECT_FALSE(Subsystem->GetLoginState());
	EXPECT_TRUE(UApiWrapper::GetInstance()->GetCookies().IsEmpty());
	EXPECT_EQ(Listener->Events, (TArray<FString>{TEXT("changed:false"), TEXT("changed:false")}));

	// Password sign-in: the flag turns true only with the profile reply that follows.
	Listener->Events.Reset();
	FSlateNotificationManager::Get().ClearNotificationsForTesting();
	Subsystem->LoginUser(TEXT("ada@example.com"), TEXT("right"));
	ASSERT_TRUE(Pump([this]() { return Log.Contains(ELogVerbosity::Log, TEXT("Successfully logged in user ada@example.com")); }));
	EXPECT_EQ(Z9CoreTest::NotificationTexts(), (TArray<FString>{TEXT("Successfully logged in as ada@example.com")}));
	// Right after the login reply the state is still false. CheckUserLoginState returns the
	// current flag while its own check is still pending.
	EXPECT_FALSE(Subsystem->CheckUserLoginState());
	ASSERT_TRUE(Pump([this]() { return Subsystem->GetLoginState(); }));
	EXPECT_EQ(Listener->Events.Last(), TEXT("changed:true"));
	// Unlike two-factor sign-in, password sign-in never fires login:true. Only the profile reply's
	// changed:true follows it.
	EXPECT_FALSE(Listener->Events.Contains(TEXT("login:true")));

	Listener->Events.Reset();
	// Each SetLoginState call broadcasts once, even when the state is toggled straight back.
	Subsystem->SetLoginState(false);
	Subsystem->SetLoginState(true);
	EXPECT_TRUE(Subsystem->GetLoginState());
	EXPECT_EQ(Listener->Events, (TArray<FString>{TEXT("changed:false"), TEXT("changed:true")}));
}

TEST_F(SessionTest, ASessionCheckWithoutReplyKeepsTheJarAndARefusedOneEmptiesIt)
{
	// In the Offline scenario the profile check gets no reply, which costs only a warning.
	StartEngine(LoadScenario(TEXT("Offline")));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9VELTA: Could not verify login - check internet connection"))) << Log.ToString();
	EXPECT_EQ(Listener->Events, (TArray<FString>{TEXT("changed:false")}));

	// A cookie and a signed-in flag are set by hand, so the test can see what an unanswered check
	// changes.
	UApiWrapper::GetInstance()->SetCookie(TEXT("sid"), TEXT("s-9"));
	Subsystem->SetLoginState(true);
	const int32 Before = SessionAnswers();
	Subsystem->CheckUserLoginState();
	ASSERT_TRUE(Pump([&]() { return SessionAnswers() > Before; }));
	// With no reply the flag drops to false, but the cookie stays for a later check.
	EXPECT_FALSE(Subsystem->GetLoginState());
	EXPECT_EQ(UApiWrapper::GetInstance()->GetCookies().FindRef(TEXT("sid")), TEXT("s-9"));

	// Switching the scenario mid-test makes the next check get a refusal, and a refusal empties
	// the jar.
	ASSERT_TRUE(Service.SetScenario(LoadScenario(TEXT("SignIn"))));
	Subsystem->CheckUserLoginState();
	ASSERT_TRUE(Pump([this]() { return Log.Contains(ELogVerbosity::Log, TEXT("Z9VELTA: Session expired, please login")); }));
	EXPECT_TRUE(UApiWrapper::GetInstance()->GetCookies().IsEmpty());
	EXPECT_FALSE(Subsystem->GetLoginState());
}

TEST_F(SessionTest, AReplyThatArrivesAfterTheSubsystemIsGoneIsDropped)
{
	StartEngine(LoadScenario(TEXT("SignedIn")));
	ASSERT_EQ(Log.Count(ELogVerbosity::Log, TEXT("Z9VELTA: User authenticated")), 1);

	// A reply is handled only when the game thread runs, so the object is collected before its reply can be.
	UZ9Subsystem* Doomed = NewObject<UZ9Subsystem>(GetTransientPackage());
	TWeakObjectPtr<UZ9Subsystem> WeakDoomed(Doomed);
	// The check is sent, then the object is marked and collected before any pumping, so its reply
	// can only arrive for a dead object.
	Doomed->CheckUserLoginState();
	Doomed->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	ASSERT_FALSE(WeakDoomed.IsValid());

	// A later request of the same client is answered after it.
	ASSERT_TRUE(Pump([this]() { return RequestsTo(TEXT("/api/account/getProfile")).Num() == 2; }));
	bool bLaterAnswered = false;
	UApiWrapper::GetInstance()->Get(TEXT("/account/getProfile"), FApiResponseCallback::CreateLambda([&bLaterAnswered](bool, TSharedPtr<FJsonObject>) { bLaterAnswered = true; }));
	ASSERT_TRUE(Pump([&bLaterAnswered]() { return bLaterAnswered; }));
	// The count stays at 1, and the live subsystem is still signed in, so the late reply touched
	// nothing.
	EXPECT_EQ(Log.Count(ELogVerbosity::Log, TEXT("Z9VELTA: User authenticated")), 1);
	EXPECT_TRUE(Subsystem->GetLoginState());
}

TEST_F(SessionTest, ASessionCheckAnsweredAfterANewTokenDoesNotTouchTheNewSession)
{
	StartEngine(LoadScenario(TEXT("SessionToken")));
	ASSERT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Z9VELTA: Session expired, please login")));
	Listener->Events.Reset();

	// A check leaves without a session; before its answer comes, the page hands over a new session token.
	const int32 Before = SessionAnswers();
	const FString Ignored = TEXT("Z9VELTA: A session check answered for an earlier session is ignored");
	Subsystem->CheckUserLoginState();
	// The new token is handed over after the check leaves and before its reply is handled.
	CallBridge(TEXT("SetSessionToken"), {TEXT("tok-new")});
	// The wait ends either on a counted answer or on the "ignored" line. The assertions below tell
	// the two apart.
	ASSERT_TRUE(Pump([&]() { return SessionAnswers() > Before || Log.Contains(ELogVerbosity::Log, Ignored); })) << Log.ToString();
	const TArray<FZ9RecordedRequest> Checks = RequestsTo(TEXT("/api/account/getProfile"));
	ASSERT_EQ(Checks.Num(), 2);
	// The in-flight check was sent with no cookies, so it belonged to the session that existed
	// before the token.
	EXPECT_TRUE(Checks[1].Cookies.IsEmpty());

	// The "status false" of the old session, and its "Set-Cookie: z9session=; Max-Age=0", neither empty the jar nor
	// sign the new session out.
	EXPECT_EQ(UApiWrapper::GetInstance()->GetCookies().FindRef(TEXT("z9session")), TEXT("tok-new"));
	EXPECT_TRUE(Subsystem->GetLoginState());
	EXPECT_EQ(Listener->Events, (TArray<FString>{TEXT("changed:true")}));
	// An unchanged counter shows that the old session's answer was not counted as a session
	// answer.
	EXPECT_EQ(SessionAnswers(), Before);

	// A check of the new session is answered as usual.
	Subsystem->CheckUserLoginState();
	ASSERT_TRUE(Pump([&]() { return SessionAnswers() > Before; })) << Log.ToString();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Z9VELTA: User authenticated")));
	EXPECT_EQ(Subsystem->GetCurrentUser().UserID, TEXT("u-17"));
	// The new check adds a second changed:true, after the one fired when the token was accepted.
	EXPECT_EQ(Listener->Events, (TArray<FString>{TEXT("changed:true"), TEXT("changed:true")}));
}

TEST_F(SessionTest, ASessionTokenThatIsNotACookieValueIsRefusedAndNeverSent)
{
	StartEngine(LoadScenario(TEXT("SessionToken")));
	// A valid token is stored first, so each refusal below can be checked against a jar of exactly
	// one entry.
	CallBridge(TEXT("SetSessionToken"), {TEXT("tok-new")});
	Subsystem->SetLoginState(false);
	Listener->Events.Reset();

	// Each token contains something outside a plain cookie value: CR/LF, a semicolon, a space, a
	// comma, a backslash, an unmatched leading quote or a non-ASCII letter.
	const TCHAR* const Refused[] = {
		TEXT("SECRET-1\r\nX-Injected: 1"),
		TEXT("SECRET-2; admin=1"),
		TEXT("SECRET 3"),
		TEXT("SECRET-4,x"),
		TEXT("SECRET-5\\"),
		TEXT("\"SECRET-6"),
		TEXT("SECRET-7\u00e9"),
	};
	for (const TCHAR* Token : Refused)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Token));
		Log.Clear();
		CallBridge(TEXT("SetSessionToken"), {Token});
		EXPECT_EQ(Log.Count(ELogVerbosity::Error, TEXT("[Auth] SetSessionToken - Token is not a valid cookie value; it is refused")), 1) << Log.ToString();
		// The shared "SECRET" prefix lets the test show that no part of a refused token reaches
		// the log.
		EXPECT_FALSE(Log.ContainsSubstring(TEXT("SECRET")));
		// Nothing changed: the jar, the sign-in state, the events.
		const TMap<FString, FString> Jar = UApiWrapper::GetInstance()->GetCookies();
		EXPECT_EQ(Jar.Num(), 1);
		EXPECT_EQ(Jar.FindRef(TEXT("z9session")), TEXT("tok-new"));
		EXPECT_FALSE(Subsystem->GetLoginState());
		EXPECT_TRUE(Listener->Events.IsEmpty());
	}

	// The service sees the stored session alone.
	const int32 Before = SessionAnswers();
	Subsystem->CheckUserLoginState();
	ASSERT_TRUE(Pump([&]() { return SessionAnswers() > Before; })) << Log.ToString();
	const FZ9RecordedRequest Check = RequestsTo(TEXT("/api/account/getProfile")).Last();
	// The check carries only the stored token, and the header smuggled inside the first refused
	// token never appears.
	EXPECT_EQ(Check.Cookies, (TArray<TPair<FString, FString>>{{TEXT("z9session"), TEXT("tok-new")}}));
	EXPECT_FALSE(Check.HasHeader(TEXT("X-Injected")));
	EXPECT_TRUE(Subsystem->GetLoginState());

	// A quoted value is a cookie value.
	CallBridge(TEXT("SetSessionToken"), {TEXT("\"tok-quoted\"")});
	EXPECT_EQ(UApiWrapper::GetInstance()->GetCookies().FindRef(TEXT("z9session")), TEXT("\"tok-quoted\""));
}
