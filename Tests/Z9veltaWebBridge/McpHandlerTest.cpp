// FZ9McpHandler string-in/string-out: envelopes, ids, errors, the tool list and the answers made on the calling thread.
#include "McpExpectedTexts.h"
#include "McpTestSupport.h"

#include "Policies/CondensedJsonPrintPolicy.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonWriter.h"
#include "Z9OutsideText.h"

using namespace Z9McpTest;

// A body without an id is a notification and one carrying result or error instead of method is a
// response; neither is answered, not even ping or a tools/call.
TEST(McpHandler, NotificationsAndResponsesAreNotAnswered)
{
	// Each gets exactly one reply, the empty text: nothing to send back (the HTTP end answers 202 with no body).
	for (const TCHAR* Body : {TEXT("{\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}"),
			 TEXT("{\"jsonrpc\":\"2.0\",\"method\":\"notifications/cancelled\",\"params\":{\"requestId\":3}}"),
			 TEXT("{\"method\":\"ping\"}"),
			 TEXT("{\"method\":\"tools/call\",\"params\":{\"name\":\"ue_delete_actor\",\"arguments\":{\"id\":\"A\"}}}"),
			 TEXT("{\"jsonrpc\":\"2.0\",\"id\":4,\"result\":{}}"),
			 TEXT("{\"jsonrpc\":\"2.0\",\"id\":null,\"error\":{\"code\":-1,\"message\":\"x\"}}")})
	{
		const TArray<FString> Replies = CallWithoutGameThread(Body);
		ASSERT_EQ(Replies.Num(), 1) << TCHAR_TO_UTF8(Body);
		EXPECT_TRUE(Replies[0].IsEmpty()) << TCHAR_TO_UTF8(Body) << " -> " << TCHAR_TO_UTF8(*Replies[0]);
	}
	// None of those bodies, the ue_delete_actor call included, may leave a task waiting in the
	// game-thread queue.
	EXPECT_EQ(FGameThreadTaskQueue::Get().NumPending(), 0);

	// With an id, even null, it is a request and answered.
	const TArray<FString> Replies = CallWithoutGameThread(TEXT("{\"jsonrpc\":\"2.0\",\"id\":null,\"method\":\"notifications/initialized\"}"));
	ASSERT_EQ(Replies.Num(), 1);
	// The bytes fix the envelope: keys in the order jsonrpc, id, result, a null id written out, an
	// empty result object, and the engine writer's layout of CRLF line ends and tab indents.
	EXPECT_EQ(Replies[0], FString(TEXT("{\r\n\t\"jsonrpc\": \"2.0\",\r\n\t\"id\": null,\r\n\t\"result\":\r\n\t{\r\n\t}\r\n}")));
}

// Unreadable JSON gets the -32700 parse error, and its id is null because no id could be read from
// the body.
TEST(McpHandler, ParseErrorReplyBytes)
{
	const TArray<FString> Replies = CallWithoutGameThread(TEXT("{not json"));
	ASSERT_EQ(Replies.Num(), 1);
	EXPECT_EQ(Replies[0], FString(TEXT("{\r\n\t\"jsonrpc\": \"2.0\",\r\n\t\"id\": null,\r\n\t\"error\":\r\n\t{\r\n\t\t\"code\": -32700,\r\n\t\t\"message\": \"Parse error: invalid JSON\"\r\n\t}\r\n}")));
}

// Anything but exactly one JSON object fails as a whole: empty or blank text, a batch array, bare
// scalars, a truncated object, two objects back to back, a number too large to hold. Even where an
// id is visible, as in the truncated object or the pair, the reply's id is null.
TEST(McpHandler, BodiesThatAreNotOneObjectGetTheParseError)
{
	for (const TCHAR* Body : {TEXT(""), TEXT("   "), TEXT("[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\"}]"), TEXT("42"), TEXT("\"ping\""), TEXT("null"),
			 TEXT("{\"id\":1,"), TEXT("{\"id\":1}{\"id\":2}"), TEXT("{\"id\":1e999}")})
	{
		const TArray<FString> Replies = CallWithoutGameThread(Body);
		ASSERT_EQ(Replies.Num(), 1) << TCHAR_TO_UTF8(Body);
		const TSharedPtr<FJsonObject> Envelope = Parse(Replies[0]);
		ASSERT_TRUE(Envelope.IsValid()) << TCHAR_TO_UTF8(Body);
		EXPECT_EQ(Envelope->GetObjectField(TEXT("error"))->GetNumberField(TEXT("code")), -32700) << TCHAR_TO_UTF8(Body);
		EXPECT_EQ(Envelope->TryGetField(TEXT("id"))->Type, EJson::Null) << TCHAR_TO_UTF8(Body);
	}
}

// With Levels = Limit - 2 the request reaches depth Limit exactly and is answered; Limit - 1
// reaches Limit + 1 and is refused. The third case puts brackets and braces inside a string at the
// deepest level; being text, they add no depth, so it is still answered.
TEST(McpHandler, NestingIsLimitedOutsideStringsOnly)
{
	const int32 Limit = FZ9OutsideText::MaxJsonDepth;
	// "params" is the second level: Levels more arrays inside it give a depth of Levels + 2.
	auto Request = [](int32 Levels, const FString& Inner)
	{
		return TEXT("{\"jsonrpc\":\"2.0\",\"id\":9,\"method\":\"ping\",\"params\":{\"x\":") + FString::ChrN(Levels, TCHAR('[')) + Inner
			+ FString::ChrN(Levels, TCHAR(']')) + TEXT("}}");
	};
	struct FCase
	{
		const char* Name;
		FString Body;
		bool bAnswered;
	};
	const FCase Cases[] = {
		{"at the limit", Request(Limit - 2, FString()), true},
		{"one level over", Request(Limit - 1, FString()), false},
		{"brackets inside a string", Request(Limit - 2, TEXT("\"[[[{{{\\\"[[[\"")), true},
	};
	for (const FCase& Case : Cases)
	{
		const TArray<FString> Replies = CallWithoutGameThread(Case.Body);
		ASSERT_EQ(Replies.Num(), 1) << Case.Name;
		const TSharedPtr<FJsonObject> Envelope = Parse(Replies[0]);
		ASSERT_TRUE(Envelope.IsValid()) << Case.Name;
		// A refused request still gets a parseable envelope; only the presence of result tells the
		// two outcomes apart.
		EXPECT_EQ(Envelope->HasField(TEXT("result")), Case.bAnswered) << Case.Name << ": " << TCHAR_TO_UTF8(*Replies[0]);
	}
}

// The reply's id keeps the sent JSON type: the string "7" stays a string, not the number 7, and a
// number comes back equal to the sent text read as a double, such as 2.5. Arrays and objects are
// also taken as ids and answered.
TEST(McpHandler, IdIsEchoedAsSent)
{
	struct FCase { const TCHAR* IdJson; EJson Type; const TCHAR* Condensed; };
	const FCase Cases[] = {
		{TEXT("7"), EJson::Number, TEXT("7")},
		{TEXT("\"7\""), EJson::String, TEXT("\"7\"")},
		{TEXT("null"), EJson::Null, TEXT("null")},
		{TEXT("true"), EJson::Boolean, TEXT("true")},
		{TEXT("2.5"), EJson::Number, TEXT("2.5")},
		{TEXT("[1,\"a\"]"), EJson::Array, nullptr},
		{TEXT("{\"k\":1}"), EJson::Object, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		const TArray<FString> Replies = CallWithoutGameThread(FString::Printf(TEXT("{\"jsonrpc\":\"2.0\",\"id\":%s,\"method\":\"ping\"}"), Case.IdJson));
		ASSERT_EQ(Replies.Num(), 1);
		const TSharedPtr<FJsonObject> Envelope = Parse(Replies[0]);
		ASSERT_TRUE(Envelope.IsValid());
		const TSharedPtr<FJsonValue> Id = Envelope->TryGetField(TEXT("id"));
		ASSERT_TRUE(Id.IsValid());
		EXPECT_EQ(Id->Type, Case.Type) << TCHAR_TO_UTF8(Case.IdJson);
		if (Case.Type == EJson::String)
		{
			EXPECT_EQ(Id->AsString(), FString(TEXT("7")));
		}
		if (Case.Type == EJson::Number)
		{
			EXPECT_EQ(Id->AsNumber(), FCString::Atod(Case.IdJson));
		}
		EXPECT_TRUE(Envelope->HasField(TEXT("result")));
	}
	// Without an id the message is a notification, which is not answered.
	EXPECT_EQ(CallWithoutGameThread(TEXT("{\"method\":\"ping\"}")), TArray<FString>{FString()});
}

// An unknown method gives -32601 with its name appended, and a missing method appends nothing.
// tools/call needs params to be an object, so absent params and an array both give Missing params;
// an object whose name is absent or not a string gives Missing tool name.
TEST(McpHandler, ProtocolErrors)
{
	struct FCase { const TCHAR* Body; int32 Code; const TCHAR* Message; };
	const FCase Cases[] = {
		{TEXT("{\"id\":1,\"method\":\"resources/list\"}"), -32601, TEXT("Method not found: resources/list")},
		{TEXT("{\"id\":1}"), -32601, TEXT("Method not found: ")},
		{TEXT("{\"id\":1,\"method\":\"tools/call\"}"), -32602, TEXT("Missing params for tools/call")},
		{TEXT("{\"id\":1,\"method\":\"tools/call\",\"params\":[1]}"), -32602, TEXT("Missing params for tools/call")},
		{TEXT("{\"id\":1,\"method\":\"tools/call\",\"params\":{}}"), -32602, TEXT("Missing tool name")},
		{TEXT("{\"id\":1,\"method\":\"tools/call\",\"params\":{\"name\":[\"x\"]}}"), -32602, TEXT("Missing tool name")},
	};
	for (const FCase& Case : Cases)
	{
		const TArray<FString> Replies = CallWithoutGameThread(Case.Body);
		ASSERT_EQ(Replies.Num(), 1) << TCHAR_TO_UTF8(Case.Body);
		const TSharedPtr<FJsonObject> Error = Parse(Replies[0])->GetObjectField(TEXT("error"));
		EXPECT_EQ(Error->GetNumberField(TEXT("code")), Case.Code) << TCHAR_TO_UTF8(Case.Body);
		EXPECT_EQ(Error->GetStringField(TEXT("message")), FString(Case.Message)) << TCHAR_TO_UTF8(Case.Body);
	}
}

// The method is matched regardless of case and a jsonrpc of 1.0 is not refused. The client's
// protocolVersion is not echoed; the reply names the server's own. serverInfo keys are checked in
// order, and only the ends of the two links are compared.
TEST(McpHandler, InitializeAnswersItsOwnProtocolVersionAndIgnoresJsonrpcMember)
{
	const TArray<FString> Replies = CallWithoutGameThread(TEXT("{\"jsonrpc\":\"1.0\",\"id\":1,\"method\":\"INITIALIZE\",\"params\":{\"protocolVersion\":\"2024-11-05\"}}"));
	ASSERT_EQ(Replies.Num(), 1);
	const TSharedPtr<FJsonObject> Result = Parse(Replies[0])->GetObjectField(TEXT("result"));
	EXPECT_EQ(Result->GetStringField(TEXT("protocolVersion")), FString(TEXT("2025-06-18")));
	EXPECT_FALSE(Result->GetObjectField(TEXT("capabilities"))->GetObjectField(TEXT("tools"))->GetBoolField(TEXT("listChanged")));
	const TSharedPtr<FJsonObject> Info = Result->GetObjectField(TEXT("serverInfo"));
	TArray<FString> Keys;
	Info->Values.GetKeys(Keys);
	EXPECT_EQ(Keys, (TArray<FString>{TEXT("name"), TEXT("version"), TEXT("iconUrl"), TEXT("homepage"), TEXT("vendor")}));
	EXPECT_EQ(Info->GetStringField(TEXT("name")), FString(TEXT("Z9VELTA")));
	EXPECT_EQ(Info->GetStringField(TEXT("version")), FString(TEXT("1.1.0")));
	EXPECT_TRUE(Info->GetStringField(TEXT("iconUrl")).EndsWith(TEXT("/img/logo-square.svg")));
	EXPECT_TRUE(Info->GetStringField(TEXT("homepage")).EndsWith(TEXT("/integrations/mcp")));
	EXPECT_EQ(Info->GetStringField(TEXT("vendor")), FString(TEXT("Z9VELTA Srl")));
}

// The cursor is ignored and no nextCursor is sent, so all nine tools come in one page. Each tool
// holds exactly name, description and inputSchema in that order; every property must be described,
// array properties need number items, and properties are summed up as key:type joined by commas,
// with "-" meaning no required list.
TEST(McpHandler, ToolsListNamesSchemasAndOrder)
{
	const TArray<FString> Replies = CallWithoutGameThread(TEXT("{\"id\":2,\"method\":\"tools/list\",\"params\":{\"cursor\":\"x\"}}"));
	ASSERT_EQ(Replies.Num(), 1);
	const TSharedPtr<FJsonObject> Result = Parse(Replies[0])->GetObjectField(TEXT("result"));
	EXPECT_FALSE(Result->HasField(TEXT("nextCursor")));
	const TArray<TSharedPtr<FJsonValue>>& Tools = Result->GetArrayField(TEXT("tools"));
	struct FExpected { const TCHAR* Name; const TCHAR* Params; const TCHAR* Required; };
	const FExpected Expected[] = {
		{TEXT("ue_list_scene"), TEXT(""), TEXT("-")},
		{TEXT("ue_get_camera"), TEXT(""), TEXT("-")},
		{TEXT("ue_list_available_assets"), TEXT(""), TEXT("-")},
		{TEXT("ue_capture_view"), TEXT("quality:integer"), TEXT("-")},
		{TEXT("ue_spawn_product"), TEXT("asset_path:string,location:array,rotation:array"), TEXT("asset_path")},
		{TEXT("ue_move_actor"), TEXT("id:string,location:array,rotation:array"), TEXT("id")},
		{TEXT("ue_delete_actor"), TEXT("id:string"), TEXT("id")},
		{TEXT("ue_get_asset_bounds"), TEXT("asset_path:string"), TEXT("asset_path")},
		{TEXT("ue_placement_guide"), TEXT(""), TEXT("-")},
	};
	ASSERT_EQ(Tools.Num(), 9);
	for (int32 Index = 0; Index < 9; ++Index)
	{
		const TSharedPtr<FJsonObject> Tool = Tools[Index]->AsObject();
		TArray<FString> ToolKeys;
		Tool->Values.GetKeys(ToolKeys);
		EXPECT_EQ(ToolKeys, (TArray<FString>{TEXT("name"), TEXT("description"), TEXT("inputSchema")}));
		EXPECT_EQ(Tool->GetStringField(TEXT("name")), FString(Expected[Index].Name));
		const TSharedPtr<FJsonObject> Schema = Tool->GetObjectField(TEXT("inputSchema"));
		EXPECT_EQ(Schema->GetStringField(TEXT("type")), FString(TEXT("object")));
		TArray<FString> Params;
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Param : Schema->GetObjectField(TEXT("properties"))->Values)
		{
			const TSharedPtr<FJsonObject> P = Param.Value->AsObject();
			Params.Add(Param.Key + TEXT(":") + P->GetStringField(TEXT("type")));
			EXPECT_FALSE(P->GetStringField(TEXT("description")).IsEmpty());
			if (P->GetStringField(TEXT("type")) == TEXT("array"))
			{
				EXPECT_EQ(P->GetObjectField(TEXT("items"))->GetStringField(TEXT("type")), FString(TEXT("number")));
			}
		}
		EXPECT_EQ(FString::Join(Params, TEXT(",")), FString(Expected[Index].Params)) << TCHAR_TO_UTF8(Expected[Index].Name);
		const TArray<TSharedPtr<FJsonValue>>* Required = nullptr;
		const bool bHasRequired = Schema->TryGetArrayField(TEXT("required"), Required);
		// Only the first required entry is compared, which covers the table because each tool in
		// it requires at most one argument.
		EXPECT_EQ(bHasRequired ? (*Required)[0]->AsString() : FString(TEXT("-")), FString(Expected[Index].Required));
	}
	// The second pass compares each name and description character for character with
	// McpExpectedTexts.h, so a wording change must be made in both.
	for (int32 Index = 0; Index < 9; ++Index)
	{
		const TSharedPtr<FJsonObject> Tool = Tools[Index]->AsObject();
		EXPECT_EQ(Tool->GetStringField(TEXT("name")), FString(Z9McpExpected::ToolDescriptions[Index].Key));
		EXPECT_EQ(Tool->GetStringField(TEXT("description")), FString(Z9McpExpected::ToolDescriptions[Index].Value)) << TCHAR_TO_UTF8(Z9McpExpected::ToolDescriptions[Index].Key);
	}
}

// Ids of every JSON kind, including negative zero, a huge exponent, an integer past double
// precision, an escaped string with a non-ASCII letter, nested and empty arrays and objects, must
// leave a reply that reprints identically through the engine's writer, with only jsonrpc, id and
// result and all nine tools.
TEST(McpHandler, ToolsListReplyIsTheWritersTextWhateverTheId)
{
	for (const TCHAR* IdJson : {TEXT("7"), TEXT("\"7\""), TEXT("null"), TEXT("true"), TEXT("2.5"), TEXT("-0.0"), TEXT("1e300"), TEXT("12345678901234567890"),
			 TEXT("\"quo\\\"te, \\n and caf\u00e9\""), TEXT("[1,\"a\",{\"b\":[]}]"), TEXT("{\"k\":1,\"l\":{\"m\":null}}"), TEXT("{}"), TEXT("[]")})
	{
		const TArray<FString> Replies = CallWithoutGameThread(FString::Printf(TEXT("{\"jsonrpc\":\"2.0\",\"id\":%s,\"method\":\"tools/list\"}"), IdJson));
		ASSERT_EQ(Replies.Num(), 1) << TCHAR_TO_UTF8(IdJson);
		const TSharedPtr<FJsonObject> Envelope = Parse(Replies[0]);
		ASSERT_TRUE(Envelope.IsValid()) << TCHAR_TO_UTF8(IdJson);
		// Written again by the engine's writer from what it holds, the reply is the same text.
		FString Rewritten;
		FJsonSerializer::Serialize(Envelope.ToSharedRef(), TJsonWriterFactory<>::Create(&Rewritten));
		EXPECT_EQ(Replies[0], Rewritten) << TCHAR_TO_UTF8(IdJson);
		TArray<FString> Keys;
		Envelope->Values.GetKeys(Keys);
		EXPECT_EQ(Keys, (TArray<FString>{TEXT("jsonrpc"), TEXT("id"), TEXT("result")})) << TCHAR_TO_UTF8(IdJson);
		TSharedPtr<FJsonValue> SentId;
		// The sent id is read by the same reader and both it and the echo are written by the
		// condensed writer, so values are compared, not spellings: 12345678901234567890 matches
		// its echo whatever digits the writer prints for it.
		FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(IdJson), SentId);
		FString SentText;
		FString EchoedText;
		FJsonSerializer::Serialize(SentId, FString(), TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&SentText));
		FJsonSerializer::Serialize(Envelope->TryGetField(TEXT("id")), FString(), TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&EchoedText));
		EXPECT_EQ(EchoedText, SentText) << TCHAR_TO_UTF8(IdJson);
		EXPECT_EQ(Envelope->GetObjectField(TEXT("result"))->GetArrayField(TEXT("tools")).Num(), 9) << TCHAR_TO_UTF8(IdJson);
	}
}

// The tool name is matched regardless of case. The expected text is each guide line plus a line
// feed, and the count of 46 guards the table itself, so a line dropped from both the table and the
// reply cannot pass.
TEST(McpHandler, PlacementGuideIsAnsweredAtOnceWordForWord)
{
	const TArray<FString> Replies = CallWithoutGameThread(ToolCall(TEXT("UE_Placement_Guide")));
	ASSERT_EQ(Replies.Num(), 1);
	FString Expected;
	for (const TCHAR* Line : Z9McpExpected::PlacementGuideLines)
	{
		Expected += Line;
		Expected += TEXT("\n");
	}
	EXPECT_EQ(UE_ARRAY_COUNT(Z9McpExpected::PlacementGuideLines), 46u);
	EXPECT_EQ(ResultText(Replies[0]), Expected);
}

// An unknown name, even an empty one, comes back as an ordinary tool result, not a JSON-RPC error,
// with the name written into a text that sends catalog requests to the Hub.
TEST(McpHandler, UnknownToolIsANormalResult)
{
	for (const TCHAR* Name : {TEXT(""), TEXT("ue_teleport"), TEXT("catalog_search")})
	{
		const TArray<FString> Replies = CallWithoutGameThread(ToolCall(Name));
		ASSERT_EQ(Replies.Num(), 1);
		EXPECT_FALSE(Parse(Replies[0])->HasField(TEXT("error")));
		EXPECT_EQ(ResultText(Replies[0]), FString::Printf(TEXT("Unknown tool: %s. (Catalog tools are served by the Z9VELTA Hub — make sure 'z9velta' npm package is configured in your MCP client.)"), Name));
	}
}

// Each bad argument gets an immediate result holding an error and a message. An empty, missing,
// null or non-string asset_path or id, and arguments that are not an object, count as missing. A
// path outside /Game/Z9VELTA or climbing with .. is refused; the bare name SM_X passes that check
// and fails only on location, since 1e300 and -1e20 exceed plus or minus 8796093022208.
TEST(McpHandler, ArgumentErrorsAreAnsweredOnTheCallingThread)
{
	struct FCase { const TCHAR* Tool; const TCHAR* Arguments; const TCHAR* Error; const TCHAR* Message; };
	const FCase Cases[] = {
		{TEXT("ue_get_asset_bounds"), TEXT("{}"), TEXT("missing_argument"), TEXT("asset_path is required.")},
		{TEXT("ue_get_asset_bounds"), TEXT("{\"asset_path\":\"\"}"), TEXT("missing_argument"), TEXT("asset_path is required.")},
		{TEXT("ue_get_asset_bounds"), TEXT("{\"asset_path\":[\"SM_X\"]}"), TEXT("missing_argument"), TEXT("asset_path is required.")},
		{TEXT("ue_spawn_product"), TEXT("[]"), TEXT("missing_argument"), TEXT("asset_path is required (from ue_list_available_assets).")},
		{TEXT("ue_spawn_product"), TEXT("{\"asset_path\":{}}"), TEXT("missing_argument"), TEXT("asset_path is required (from ue_list_available_assets).")},
		{TEXT("ue_spawn_product"), TEXT("{\"asset_path\":\"/Game/Other/SM_X.SM_X\"}"), TEXT("invalid_asset_path"), TEXT("Only assets under /Game/Z9VELTA can be spawned. Pass a path from ue_list_available_assets or a bare Z9VELTA asset_name.")},
		{TEXT("ue_spawn_product"), TEXT("{\"asset_path\":\"../SM_X\"}"), TEXT("invalid_asset_path"), TEXT("Only assets under /Game/Z9VELTA can be spawned. Pass a path from ue_list_available_assets or a bare Z9VELTA asset_name.")},
		{TEXT("ue_spawn_product"), TEXT("{\"asset_path\":\"SM_X\",\"location\":[1e300,0,0]}"), TEXT("invalid_argument"), TEXT("location must hold three finite numbers within +/-8796093022208.")},
		{TEXT("ue_move_actor"), TEXT("{}"), TEXT("missing_argument"), TEXT("id is required (from ue_list_scene).")},
		{TEXT("ue_move_actor"), TEXT("{\"id\":\"\"}"), TEXT("missing_argument"), TEXT("id is required (from ue_list_scene).")},
		{TEXT("ue_move_actor"), TEXT("{\"id\":\"A\",\"rotation\":[0,-1e20,0]}"), TEXT("invalid_argument"), TEXT("rotation must hold three finite numbers within +/-8796093022208.")},
		{TEXT("ue_delete_actor"), TEXT("{\"id\":null}"), TEXT("missing_argument"), TEXT("id is required (from ue_list_scene).")},
	};
	for (const FCase& Case : Cases)
	{
		const TArray<FString> Replies = CallWithoutGameThread(ToolCall(Case.Tool, Case.Arguments));
		ASSERT_EQ(Replies.Num(), 1) << TCHAR_TO_UTF8(Case.Tool) << " " << TCHAR_TO_UTF8(Case.Arguments);
		const TSharedPtr<FJsonObject> Error = ResultObject(Replies[0]);
		ASSERT_TRUE(Error.IsValid()) << TCHAR_TO_UTF8(*Replies[0]);
		EXPECT_EQ(Error->GetStringField(TEXT("error")), FString(Case.Error)) << TCHAR_TO_UTF8(Case.Arguments);
		EXPECT_EQ(Error->GetStringField(TEXT("message")), FString(Case.Message)) << TCHAR_TO_UTF8(Case.Arguments);
	}
	EXPECT_EQ(FGameThreadTaskQueue::Get().NumPending(), 0);
}

// The tool's text is itself a pretty-printed JSON object, error before message, with CRLF line
// ends and tabs, carried as a string inside the result.
TEST(McpHandler, MissingArgumentTextBytes)
{
	const TArray<FString> Replies = CallWithoutGameThread(ToolCall(TEXT("ue_delete_actor")));
	ASSERT_EQ(Replies.Num(), 1);
	EXPECT_EQ(ResultText(Replies[0]), FString(TEXT("{\r\n\t\"error\": \"missing_argument\",\r\n\t\"message\": \"id is required (from ue_list_scene).\"\r\n}")));
}

TEST(McpHandler, ToolTaskDroppedWithoutRunningStillAnswers)
{
	// Running every waiting task first means the later DiscardAll count of 1 can only be this
	// request's task.
	FGameThreadTaskQueue::Get().ProcessAll();
	FZ9McpHandler Handler;
	TSharedRef<FReplies> Replies = MakeShared<FReplies>();
	Handler.HandleRequest(ToolCall(TEXT("ue_list_scene"), TEXT("{}"), TEXT("\"x\"")),
		FZ9McpReplyDelegate::CreateLambda([Replies](const FString& Text) { Replies->Texts.Add(Text); }));
	// A scene tool is not answered on the calling thread; nothing is sent until its queued task
	// runs or is dropped.
	EXPECT_EQ(Replies->Texts.Num(), 0);
	// Dropping the task unrun must still answer exactly once, echoing the string id "x" and
	// reporting editor_unavailable as the tool error.
	ASSERT_EQ(FGameThreadTaskQueue::Get().DiscardAll(), 1);
	ASSERT_EQ(Replies->Texts.Num(), 1);
	EXPECT_NE(Replies->Texts[0].Find(TEXT("\"id\": \"x\"")), INDEX_NONE);
	const TSharedPtr<FJsonObject> Error = ResultObject(Replies->Texts[0]);
	ASSERT_TRUE(Error.IsValid());
	EXPECT_EQ(Error->GetStringField(TEXT("error")), FString(TEXT("editor_unavailable")));
	EXPECT_EQ(Error->GetStringField(TEXT("message")), FString(TEXT("The editor shut down before the tool could run.")));
}
