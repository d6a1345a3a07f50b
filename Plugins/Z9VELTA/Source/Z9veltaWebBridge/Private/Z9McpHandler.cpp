/*
 * Receives JSON-RPC request bodies, answers initialize, ping and the tool listing, and routes tool
 * calls by name to handlers that check their arguments and post editor work to the game thread.
 * Replies go back through OnReply as text: an empty text for notifications and responses,
 * otherwise an envelope serialized by WriteEnvelope. WriteEnvelope splices a single text content's
 * string in as an escaped literal instead of serializing the whole tree. Text contents keep their
 * string in an FZ9McpTextValue, and a literal prepared by the scene listing moves into the reply
 * without copying. Pending results ensure each posted tool call is answered even when its task is
 * dropped, and the tools/list reply is written once and reused with each request's id.
 */
#include "Z9McpHandler.h"

#include "Async/Async.h"
#include "Math/Box.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonTypes.h"
#include "Serialization/JsonWriter.h"
#include "Z9McpHandlerPrivate.h"
#include "Z9McpTexts.h"
#include "Z9OutsideText.h"

namespace
{
	const FString McpProtocolVersion = TEXT("2025-06-18");
	/** The product web site (not the catalog service or the catalog site). */
	const FString ProductSiteBaseAddress = TEXT("https://www.z9velta.com");

	TSharedRef<FJsonObject> MakeStringParam(const TCHAR* Description)
	{
		TSharedRef<FJsonObject> Param = MakeShared<FJsonObject>();
		Param->SetStringField(TEXT("type"), TEXT("string"));
		Param->SetStringField(TEXT("description"), Description);
		return Param;
	}

	TSharedRef<FJsonObject> MakeIntegerParam(const TCHAR* Description)
	{
		TSharedRef<FJsonObject> Param = MakeShared<FJsonObject>();
		Param->SetStringField(TEXT("type"), TEXT("integer"));
		Param->SetStringField(TEXT("description"), Description);
		return Param;
	}

	// A JSON Schema array of numbers; the schema does not state the length, and ReadVec3Argument
	// checks for at least three entries when the tool reads the field.
	TSharedRef<FJsonObject> MakeNumberArrayParam(const TCHAR* Description)
	{
		TSharedRef<FJsonObject> Items = MakeShared<FJsonObject>();
		Items->SetStringField(TEXT("type"), TEXT("number"));
		TSharedRef<FJsonObject> Param = MakeShared<FJsonObject>();
		Param->SetStringField(TEXT("type"), TEXT("array"));
		Param->SetObjectField(TEXT("items"), Items);
		Param->SetStringField(TEXT("description"), Description);
		return Param;
	}

	// Builds a tool entry with a name, a description and an object input schema whose properties
	// are Params in order. A required list is written only when Required is non-empty, so tools
	// without required arguments have no such key.
	TSharedRef<FJsonObject> MakeTool(const TCHAR* Name, const TCHAR* Description,
		TArray<TPair<FString, TSharedRef<FJsonObject>>> Params = {}, TArray<FString> Required = {})
	{
		TSharedRef<FJsonObject> Properties = MakeShared<FJsonObject>();
		for (const TPair<FString, TSharedRef<FJsonObject>>& Param : Params)
		{
			Properties->SetObjectField(Param.Key, Param.Value);
		}
		TSharedRef<FJsonObject> Schema = MakeShared<FJsonObject>();
		Schema->SetStringField(TEXT("type"), TEXT("object"));
		Schema->SetObjectField(TEXT("properties"), Properties);
		if (Required.Num() > 0)
		{
			TArray<TSharedPtr<FJsonValue>> RequiredValues;
			for (const FString& RequiredName : Required)
			{
				RequiredValues.Add(MakeShared<FJsonValueString>(RequiredName));
			}
			Schema->SetArrayField(TEXT("required"), RequiredValues);
		}
		TSharedRef<FJsonObject> Tool = MakeShared<FJsonObject>();
		Tool->SetStringField(TEXT("name"), Name);
		Tool->SetStringField(TEXT("description"), Description);
		Tool->SetObjectField(TEXT("inputSchema"), Schema);
		return Tool;
	}
}

// Serializes with the default writer, which uses the pretty-printing policy, so line ends and tabs
// appear in the text; ToolsListReply relies on this same output when it splices in the id.
FString Z9McpPrivate::WriteJson(const TSharedRef<FJsonObject>& Object)
{
	FString Text;
	FJsonSerializer::Serialize(Object, TJsonWriterFactory<>::Create(&Text));
	return Text;
}

namespace
{
	/** The text value of a result that is a text content ({"content": [{"type": "text", "text": ...}]}), or null. */
	FZ9McpTextValue* FindContentText(const FJsonObject& Envelope)
	{
		const TSharedPtr<FJsonObject>* Result = nullptr;
		const TArray<TSharedPtr<FJsonValue>>* Content = nullptr;
		// Every check is strict: the result must hold only content, and content exactly one item,
		// so image contents, error envelopes and results with extra members fall back to ordinary
		// serialization.
		if (!Envelope.TryGetObjectField(TEXT("result"), Result) || !Result || !Result->IsValid() || (*Result)->Values.Num() != 1
			|| !(*Result)->TryGetArrayField(TEXT("content"), Content) || !Content || Content->Num() != 1)
		{
			return nullptr;
		}
		const TSharedPtr<FJsonValue>& Entry = (*Content)[0];
		const TSharedPtr<FJsonObject> Item = Entry.IsValid() && Entry->Type == EJson::Object ? Entry->AsObject() : nullptr;
		FString Type;
		// The item must have exactly two members, with type equal to text in that exact case.
		if (!Item.IsValid() || Item->Values.Num() != 2 || !Item->TryGetStringField(TEXT("type"), Type) || !Type.Equals(TEXT("text"), ESearchCase::CaseSensitive))
		{
			return nullptr;
		}
		const TSharedPtr<FJsonValue>* Text = Item->Values.Find(TEXT("text"));
		// Text contents are made by MakeContentText (or ContentTextLiteral) only, which keep their text in an FZ9McpTextValue.
		return Text && Text->IsValid() && (*Text)->Type == EJson::String ? static_cast<FZ9McpTextValue*>(Text->Get()) : nullptr;
	}

	/** {"content": [{"type": "text", "text": Text}]}. */
	TSharedRef<FJsonObject> MakeTextContent(const TSharedRef<FZ9McpTextValue>& Text)
	{
		TSharedRef<FJsonObject> Item = MakeShared<FJsonObject>();
		Item->SetStringField(TEXT("type"), TEXT("text"));
		// The text value object itself is stored as the field, so FindContentText recovers the
		// same FZ9McpTextValue later.
		Item->SetField(TEXT("text"), Text);
		TSharedRef<FJsonObject> Content = MakeShared<FJsonObject>();
		Content->SetArrayField(TEXT("content"), TArray<TSharedPtr<FJsonValue>>{MakeShared<FJsonValueObject>(Item)});
		return Content;
	}
}

// Length is in bytes, so it is first divided by the character size; each run of at most BlockSize
// characters then goes through AppendEscaped.
void FZ9McpJsonLiteralArchive::Serialize(void* Data, int64 Length)
{
	const TCHAR* Chars = static_cast<const TCHAR*>(Data);
	int64 Count = Length / static_cast<int64>(sizeof(TCHAR));
	while (Count > 0)
	{
		const int32 Part = static_cast<int32>(FMath::Min<int64>(Count, BlockSize));
		AppendEscaped(Chars, Part);
		Chars += Part;
		Count -= Part;
	}
}

// Moves the buffered block into Out and empties it; callers must flush before appending to Out
// themselves, or their text would land ahead of buffered escaped text.
void FZ9McpJsonLiteralArchive::Flush()
{
	if (BlockUsed > 0)
	{
		Out.Append(Block, BlockUsed);
		BlockUsed = 0;
	}
}

void FZ9McpJsonLiteralArchive::AppendEscapedInChunks(const TCHAR* Chars, int32 Count)
{
	while (Count > 0)
	{
		int32 Part = FMath::Min(Count, (BlockSize - BlockUsed) / 6);
		if (Part == 0)
		{
			Flush();
			Part = FMath::Min(Count, BlockSize / 6);
		}
		AppendEscaped(Chars, Part);
		Chars += Part;
		Count -= Part;
	}
}

int32 FZ9McpJsonLiteralArchive::AppendEscape(int32 Used, TCHAR Char)
{
	static const TCHAR Hex[] = TEXT("0123456789abcdef");
	Block[Used++] = TCHAR('\\');
	switch (Char)
	{
	case TCHAR('"'): Block[Used++] = TCHAR('"'); break;
	case TCHAR('\\'): Block[Used++] = TCHAR('\\'); break;
	case TCHAR('\b'): Block[Used++] = TCHAR('b'); break;
	case TCHAR('\f'): Block[Used++] = TCHAR('f'); break;
	case TCHAR('\n'): Block[Used++] = TCHAR('n'); break;
	case TCHAR('\r'): Block[Used++] = TCHAR('r'); break;
	case TCHAR('\t'): Block[Used++] = TCHAR('t'); break;
	default:
		Block[Used++] = TCHAR('u');
		Block[Used++] = TCHAR('0');
		Block[Used++] = TCHAR('0');
		Block[Used++] = Hex[(Char >> 4) & 0xF];
		Block[Used++] = Hex[Char & 0xF];
		break;
	}
	return Used;
}

// Serializes an envelope. When FindContentText finds a single text content, the envelope is first
// written with a one-character mark in place of the text, and the text's JSON string literal is
// then put where the mark is. Otherwise, or if the mark is missing, the whole envelope is
// serialized normally. Members other than result are serialized as usual, in the envelope's own
// order.
FString Z9McpPrivate::WriteEnvelope(const TSharedRef<FJsonObject>& Envelope)
{
	FZ9McpTextValue* Text = FindContentText(*Envelope);
	if (!Text)
	{
		return WriteJson(Envelope);
	}
	// The envelope as the serializer writes it, member by member, with a mark where the text's literal goes: a raw
	// control character, which the writer never puts anywhere else (it escapes them in strings).
	static const FString ResultKey(TEXT("result"));
	static const FString ContentKey(TEXT("content"));
	static const FString TypeKey(TEXT("type"));
	static const FString TextKey(TEXT("text"));
	// It goes in through WriteRawJSONValue, which copies its text unescaped, so exactly one such
	// character lands in Frame.
	static const FString Mark(TEXT("\x01"));
	FString Frame;
	{
		const TSharedRef<TJsonWriter<>> Writer = TJsonWriterFactory<>::Create(&Frame);
		Writer->WriteObjectStart();
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : Envelope->Values)
		{
			if (!Member.Key.Equals(ResultKey, ESearchCase::CaseSensitive))
			{
				FJsonSerializer::Serialize(Member.Value, Member.Key, *Writer, /*bCloseWriter*/ false);
				continue;
			}
			Writer->WriteObjectStart(ResultKey);
			Writer->WriteArrayStart(ContentKey);
			Writer->WriteObjectStart();
			Writer->WriteValue(TypeKey, TEXT("text"));
			Writer->WriteRawJSONValue(TextKey, Mark);
			Writer->WriteObjectEnd();
			Writer->WriteArrayEnd();
			Writer->WriteObjectEnd();
		}
		Writer->WriteObjectEnd();
		Writer->Close();
	}
	int32 MarkAt = INDEX_NONE;
	if (!Frame.FindChar(Mark[0], MarkAt))
	{
		return WriteJson(Envelope);
	}
	FString Reply;
	if (Text->HasLiteral())
	{
		// The literal was sized with room for the frame: it moves into place within its own buffer.
		Reply = Text->TakeLiteral();
		// The literal already holds its quotes; the frame's text before the mark is inserted in
		// front of it, and the rest of the frame is appended after it.
		Reply.InsertAt(0, Frame.Left(MarkAt));
	}
	else
	{
		const FString& Value = Text->GetText();
		// Room for the frame, the text, an extra eighth for escapes and the two quotes; the string
		// grows if the escapes need more.
		Reply.Reserve(Frame.Len() + Value.Len() + Value.Len() / 8 + 2);
		Reply.Append(*Frame, MarkAt);
		Reply.AppendChar(TCHAR('"'));
		// The archive appends to Reply only on Flush, so Flush must run before the closing quote
		// is added.
		FZ9McpJsonLiteralArchive Archive(Reply);
		Archive.AppendEscaped(*Value, Value.Len());
		Archive.Flush();
		Reply.AppendChar(TCHAR('"'));
	}
	Reply.Append(*Frame + MarkAt + 1, Frame.Len() - MarkAt - 1);
	return Reply;
}

// Builds an error text as a small JSON object with error and message fields. Callers wrap it in a
// text content, so tool errors reach the client as normal results rather than JSON-RPC errors.
FString Z9McpPrivate::ErrorText(const FString& Code, const FString& Message)
{
	TSharedRef<FJsonObject> Error = MakeShared<FJsonObject>();
	Error->SetStringField(TEXT("error"), Code);
	Error->SetStringField(TEXT("message"), Message);
	return WriteJson(Error);
}

FString Z9McpPrivate::ErrorText(const FString& Code)
{
	TSharedRef<FJsonObject> Error = MakeShared<FJsonObject>();
	Error->SetStringField(TEXT("error"), Code);
	return WriteJson(Error);
}

// Runs when the last shared reference is released, which happens once the game-thread task has
// finished or has been discarded without running.
Z9McpPrivate::FPendingToolResult::~FPendingToolResult()
{
	if (!bAnswered && OnResult)
	{
		// The task was dropped without running (the editor is shutting down): the request is still answered.
		const TSharedPtr<FJsonObject> Result = FZ9McpHandlerAccess::ContentText(
			ErrorText(TEXT("editor_unavailable"), TEXT("The editor shut down before the tool could run.")));
		OnResult(Result);
	}
}

// Only the first answer is delivered; later calls are ignored, and the flag also keeps the
// destructor from answering a second time.
void Z9McpPrivate::FPendingToolResult::Answer(const TSharedPtr<FJsonObject>& Result)
{
	if (!bAnswered)
	{
		bAnswered = true;
		OnResult(Result);
	}
}

TSharedRef<FJsonObject> FZ9McpHandlerAccess::ContentText(FString Text)
{
	return FZ9McpHandler::MakeContentText(MoveTemp(Text));
}

// Literal must already be a complete JSON string literal with its quotes, as ListScene builds it,
// because WriteEnvelope inserts it without escaping.
TSharedRef<FJsonObject> FZ9McpHandlerAccess::ContentTextLiteral(FString&& Literal)
{
	return MakeTextContent(FZ9McpTextValue::FromLiteral(MoveTemp(Literal)));
}

TSharedRef<FJsonObject> FZ9McpHandlerAccess::ContentImage(const FString& Base64Data, const FString& MimeType)
{
	return FZ9McpHandler::MakeContentImage(Base64Data, MimeType);
}

void FZ9McpHandler::HandleRequest(const FString& RequestBody, const FZ9McpReplyDelegate& OnReply)
{
	// Text nested too deep never reaches the engine's reader, whose values would free it recursively.
	TSharedPtr<FJsonObject> Request;
	// Empty bodies, nesting that is too deep and unparsable text all get the JSON-RPC parse error
	// -32700 with a null id, because no id could be read.
	if (RequestBody.IsEmpty() || !FZ9OutsideText::IsJsonDepthWithin(RequestBody)
		|| !FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(RequestBody), Request) || !Request.IsValid())
	{
		OnReply.ExecuteIfBound(Z9McpPrivate::WriteEnvelope(MakeErrorEnvelope(MakeShared<FJsonValueNull>(), -32700, TEXT("Parse error: invalid JSON")).ToSharedRef()));
		return;
	}
	// A notification (a method without an id) or a response (a result or error without a method) is not answered:
	// the reply is the empty text, which the HTTP end sends as 202 Accepted with no body.
	const bool bHasMethod = Request->HasField(TEXT("method"));
	const bool bIsNotification = bHasMethod && !Request->HasField(TEXT("id"));
	// Example: {"id": 3, "result": {}} is a response and gets the empty reply, while {"id": 3} has
	// neither method, result nor error and falls through to be answered as an unknown method with
	// an empty name.
	const bool bIsResponse = !bHasMethod && (Request->HasField(TEXT("result")) || Request->HasField(TEXT("error")));
	if (bIsNotification || bIsResponse)
	{
		OnReply.ExecuteIfBound(FString());
		return;
	}
	DispatchRequest(Request, OnReply);
}

// Answers one request by method name, compared ignoring case. Replies go through SendEnvelope,
// which writes nothing when OnReply is unbound; tools/list is the exception, since its cached text
// is passed on directly.
void FZ9McpHandler::DispatchRequest(const TSharedPtr<FJsonObject>& Request, const FZ9McpReplyDelegate& OnReply)
{
	const FEnvelopeFunction SendEnvelope = [OnReply](const TSharedPtr<FJsonObject>& Envelope)
	{
		if (OnReply.IsBound() && Envelope.IsValid())
		{
			OnReply.Execute(Z9McpPrivate::WriteEnvelope(Envelope.ToSharedRef()));
		}
	};
	FString Method;
	Request->TryGetStringField(TEXT("method"), Method);
	TSharedPtr<FJsonValue> Id = Request->TryGetField(TEXT("id"));
	// Only requests without a method can get here without an id; their reply then carries a null
	// id.
	if (!Id.IsValid())
	{
		Id = MakeShared<FJsonValueNull>();
	}

	if (Method.Equals(TEXT("initialize"), ESearchCase::IgnoreCase))
	{
		SendEnvelope(MakeResultEnvelope(Id, BuildInitializeResult()));
	}
	else if (Method.Equals(TEXT("notifications/initialized"), ESearchCase::IgnoreCase) || Method.Equals(TEXT("ping"), ESearchCase::IgnoreCase))
	{
		// notifications/initialized reaches this point only when sent with an id, and it is then
		// answered like ping, with an empty result.
		SendEnvelope(MakeResultEnvelope(Id, MakeShared<FJsonObject>()));
	}
	else if (Method.Equals(TEXT("tools/list"), ESearchCase::IgnoreCase))
	{
		// Already serialized, so it bypasses WriteEnvelope; an unbound delegate is simply skipped.
		OnReply.ExecuteIfBound(ToolsListReply(Id));
	}
	else if (Method.Equals(TEXT("tools/call"), ESearchCase::IgnoreCase))
	{
		const TSharedPtr<FJsonObject>* Params = nullptr;
		if (!Request->TryGetObjectField(TEXT("params"), Params) || !Params || !Params->IsValid())
		{
			SendEnvelope(MakeErrorEnvelope(Id, -32602, TEXT("Missing params for tools/call")));
			return;
		}
		FString Name;
		if (!(*Params)->TryGetStringField(TEXT("name"), Name))
		{
			SendEnvelope(MakeErrorEnvelope(Id, -32602, TEXT("Missing tool name")));
			return;
		}
		const TSharedPtr<FJsonObject>* ArgumentsField = nullptr;
		TSharedPtr<FJsonObject> Arguments;
		// Arguments default to an empty object, so tool handlers can look up fields without a null
		// check and report missing ones as argument errors.
		if ((*Params)->TryGetObjectField(TEXT("arguments"), ArgumentsField) && ArgumentsField && ArgumentsField->IsValid())
		{
			Arguments = *ArgumentsField;
		}
		else
		{
			Arguments = MakeShared<FJsonObject>();
		}
		// The callback may run later, from the game thread, after this call has returned, which is
		// why it captures the id and SendEnvelope by value; a null result becomes internal error
		// -32603.
		ExecuteTool(Name, Arguments, [Id, SendEnvelope](const TSharedPtr<FJsonObject>& Result)
		{
			if (Result.IsValid())
			{
				SendEnvelope(MakeResultEnvelope(Id, Result.ToSharedRef()));
			}
			else
			{
				SendEnvelope(MakeErrorEnvelope(Id, -32603, TEXT("Tool returned no result")));
			}
		});
	}
	else
	{
		// -32601 is JSON-RPC's code for a method that was not found; the method is echoed as
		// received.
		SendEnvelope(MakeErrorEnvelope(Id, -32601, FString::Printf(TEXT("Method not found: %s"), *Method)));
	}
}

// Looks the tool up by name, ignoring case, in a fixed table of member functions, and calls it
// with the arguments and the result callback. An unknown name is not a protocol error: it is
// answered with a text content that says the tool is unknown.
void FZ9McpHandler::ExecuteTool(const FString& ToolName, const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult)
{
	using FToolFunction = void (FZ9McpHandler::*)(const TSharedPtr<FJsonObject>&, const FResultFunction&);
	// Static, so the table is built once; a new tool needs an entry here and a matching one in
	// BuildToolsList.
	static const TPair<const TCHAR*, FToolFunction> Tools[] = {
		{TEXT("ue_list_scene"), &FZ9McpHandler::ToolUeListScene},
		{TEXT("ue_get_camera"), &FZ9McpHandler::ToolUeGetCamera},
		{TEXT("ue_list_available_assets"), &FZ9McpHandler::ToolUeListAvailableAssets},
		{TEXT("ue_capture_view"), &FZ9McpHandler::ToolUeCaptureView},
		{TEXT("ue_spawn_product"), &FZ9McpHandler::ToolUeSpawnProduct},
		{TEXT("ue_move_actor"), &FZ9McpHandler::ToolUeMoveActor},
		{TEXT("ue_delete_actor"), &FZ9McpHandler::ToolUeDeleteActor},
		{TEXT("ue_get_asset_bounds"), &FZ9McpHandler::ToolUeGetAssetBounds},
		{TEXT("ue_placement_guide"), &FZ9McpHandler::ToolUePlacementGuide},
	};
	for (const TPair<const TCHAR*, FToolFunction>& Tool : Tools)
	{
		if (ToolName.Equals(Tool.Key, ESearchCase::IgnoreCase))
		{
			(this->*Tool.Value)(Arguments, OnResult);
			return;
		}
	}
	OnResult(MakeContentText(FString::Printf(
		TEXT("Unknown tool: %s. (Catalog tools are served by the Z9VELTA Hub — make sure 'z9velta' npm package is configured in your MCP client.)"), *ToolName)));
}

// The initialize result: the protocol version, a tools capability with listChanged false because
// the tool list is fixed, and the server's identity fields.
TSharedRef<FJsonObject> FZ9McpHandler::BuildInitializeResult()
{
	TSharedRef<FJsonObject> Tools = MakeShared<FJsonObject>();
	Tools->SetBoolField(TEXT("listChanged"), false);
	TSharedRef<FJsonObject> Capabilities = MakeShared<FJsonObject>();
	Capabilities->SetObjectField(TEXT("tools"), Tools);
	TSharedRef<FJsonObject> ServerInfo = MakeShared<FJsonObject>();
	ServerInfo->SetStringField(TEXT("name"), TEXT("Z9VELTA"));
	ServerInfo->SetStringField(TEXT("version"), TEXT("1.1.0"));
	ServerInfo->SetStringField(TEXT("iconUrl"), ProductSiteBaseAddress + TEXT("/img/logo-square.svg"));
	ServerInfo->SetStringField(TEXT("homepage"), ProductSiteBaseAddress + TEXT("/integrations/mcp"));
	ServerInfo->SetStringField(TEXT("vendor"), TEXT("Z9VELTA Srl"));
	TSharedRef<FJsonObject> Result = MakeShared<FJsonObject>();
	Result->SetStringField(TEXT("protocolVersion"), McpProtocolVersion);
	Result->SetObjectField(TEXT("capabilities"), Capabilities);
	Result->SetObjectField(TEXT("serverInfo"), ServerInfo);
	return Result;
}

// Returns the full tools/list reply text for Id. The reply is written once with a null id and
// split just after "id": and at the next comma, which ends that null. Each call then formats only
// the id and joins the three parts.
FString FZ9McpHandler::ToolsListReply(const TSharedPtr<FJsonValue>& Id)
{
	// The text of the whole reply but its id never changes: it is written once, with a null id, and split where the id
	// goes. The id's own text is what the writer gives for an object whose only member is that id, at the same depth.
	struct FSplitReply
	{
		FString BeforeId;
		FString AfterId;
	};
	// A function-local static initialised through a lambda runs once and is thread-safe under
	// C++11 rules.
	static const FSplitReply Split = []()
	{
		const FString Text = Z9McpPrivate::WriteJson(MakeResultEnvelope(MakeShared<FJsonValueNull>(), BuildToolsList()).ToSharedRef());
		const FString IdMember = TEXT("\"id\":");
		const int32 IdAt = Text.Find(IdMember, ESearchCase::CaseSensitive) + IdMember.Len();
		// A null id contains no comma, so the first comma after it is the one that closes the id
		// member.
		const int32 AfterAt = Text.Find(TEXT(","), ESearchCase::CaseSensitive, ESearchDir::FromStart, IdAt);
		return FSplitReply{Text.Left(IdAt), Text.Mid(AfterAt)};
	}();

	TSharedRef<FJsonObject> IdOnly = MakeShared<FJsonObject>();
	IdOnly->SetField(TEXT("id"), Id.IsValid() ? Id : MakeShared<FJsonValueNull>());
	// Writing the id as the only member of an object at the same nesting depth gives it the same
	// formatting it would have in the full envelope, whether it is a number or a string with
	// escapes.
	const FString IdText = Z9McpPrivate::WriteJson(IdOnly);
	// "{" line end, tab, "id":, the value, line end, "}".
	const int32 ValueAt = IdText.Find(TEXT(":"), ESearchCase::CaseSensitive) + 1;
	// Drops the three characters the writer puts after the value, leaving only the id's own text.
	const int32 ValueLength = IdText.Len() - ValueAt - 3;
	FString Reply;
	Reply.Reserve(Split.BeforeId.Len() + ValueLength + Split.AfterId.Len());
	Reply.Append(Split.BeforeId);
	Reply.Append(*IdText + ValueAt, ValueLength);
	Reply.Append(Split.AfterId);
	return Reply;
}

// The tool list in the order clients see it. Names here must match the table in ExecuteTool, and
// each required name must be one of that tool's parameters.
TSharedRef<FJsonObject> FZ9McpHandler::BuildToolsList()
{
	using namespace Z9McpTexts;
	const TCHAR* IdDescription = TEXT("Instance id from ue_list_scene or ue_spawn_product.");
	TArray<TSharedPtr<FJsonValue>> Tools;
	const auto Add = [&Tools](const TSharedRef<FJsonObject>& Tool) { Tools.Add(MakeShared<FJsonValueObject>(Tool)); };
	Add(MakeTool(TEXT("ue_list_scene"), UeListSceneDescription));
	Add(MakeTool(TEXT("ue_get_camera"), UeGetCameraDescription));
	Add(MakeTool(TEXT("ue_list_available_assets"), UeListAvailableAssetsDescription));
	Add(MakeTool(TEXT("ue_capture_view"), UeCaptureViewDescription,
		{{TEXT("quality"), MakeIntegerParam(TEXT("JPEG quality 1-100. Default 80. Lower = smaller payload, lower fidelity."))}}));
	Add(MakeTool(TEXT("ue_spawn_product"), UeSpawnProductDescription,
		{{TEXT("asset_path"), MakeStringParam(TEXT("Full UE asset path under /Game/Z9VELTA, taken verbatim from ue_list_available_assets (e.g. /Game/Z9VELTA/Fennaro/Products/Dazuzerave/Meshes/SM_X.SM_X)."))},
		 {TEXT("location"), MakeNumberArrayParam(TEXT("Optional [x,y,z] in cm. Omit to place ~3 m in front of the editor camera (recommended so the user sees the result)."))},
		 {TEXT("rotation"), MakeNumberArrayParam(TEXT("Optional [pitch,yaw,roll] in degrees. Defaults to [0,0,0]."))}},
		{TEXT("asset_path")}));
	Add(MakeTool(TEXT("ue_move_actor"), UeMoveActorDescription,
		{{TEXT("id"), MakeStringParam(IdDescription)},
		 {TEXT("location"), MakeNumberArrayParam(TEXT("Optional new absolute [x,y,z] in cm."))},
		 {TEXT("rotation"), MakeNumberArrayParam(TEXT("Optional new absolute [pitch,yaw,roll] in degrees."))}},
		{TEXT("id")}));
	Add(MakeTool(TEXT("ue_delete_actor"), UeDeleteActorDescription, {{TEXT("id"), MakeStringParam(IdDescription)}}, {TEXT("id")}));
	Add(MakeTool(TEXT("ue_get_asset_bounds"), UeGetAssetBoundsDescription,
		{{TEXT("asset_path"), MakeStringParam(TEXT("Z9VELTA asset path (from ue_list_available_assets) or a bare asset_name."))}},
		{TEXT("asset_path")}));
	Add(MakeTool(TEXT("ue_placement_guide"), UePlacementGuideDescription));
	TSharedRef<FJsonObject> Result = MakeShared<FJsonObject>();
	Result->SetArrayField(TEXT("tools"), Tools);
	return Result;
}

// Wraps the text in an FZ9McpTextValue so that WriteEnvelope can find it and splice it in as a
// literal.
TSharedRef<FJsonObject> FZ9McpHandler::MakeContentText(FString Text)
{
	return MakeTextContent(MakeShared<FZ9McpTextValue>(MoveTemp(Text)));
}

// An image content item with base64 data and a MIME type; having three members keeps
// FindContentText from treating it as text, so it is serialized normally.
TSharedRef<FJsonObject> FZ9McpHandler::MakeContentImage(const FString& Base64Data, const FString& MimeType)
{
	TSharedRef<FJsonObject> Item = MakeShared<FJsonObject>();
	Item->SetStringField(TEXT("type"), TEXT("image"));
	Item->SetStringField(TEXT("data"), Base64Data);
	Item->SetStringField(TEXT("mimeType"), MimeType);
	TSharedRef<FJsonObject> Content = MakeShared<FJsonObject>();
	Content->SetArrayField(TEXT("content"), TArray<TSharedPtr<FJsonValue>>{MakeShared<FJsonValueObject>(Item)});
	return Content;
}

// A JSON-RPC success envelope; an invalid id becomes null.
TSharedPtr<FJsonObject> FZ9McpHandler::MakeResultEnvelope(const TSharedPtr<FJsonValue>& Id, const TSharedRef<FJsonObject>& Result)
{
	TSharedPtr<FJsonObject> Envelope = MakeShared<FJsonObject>();
	Envelope->SetStringField(TEXT("jsonrpc"), TEXT("2.0"));
	Envelope->SetField(TEXT("id"), Id.IsValid() ? Id : MakeShared<FJsonValueNull>());
	Envelope->SetObjectField(TEXT("result"), Result);
	return Envelope;
}

// A JSON-RPC error envelope with a numeric code and a message; an invalid id becomes null.
TSharedPtr<FJsonObject> FZ9McpHandler::MakeErrorEnvelope(const TSharedPtr<FJsonValue>& Id, int32 Code, const FString& Message)
{
	TSharedRef<FJsonObject> Error = MakeShared<FJsonObject>();
	Error->SetNumberField(TEXT("code"), Code);
	Error->SetStringField(TEXT("message"), Message);
	TSharedPtr<FJsonObject> Envelope = MakeShared<FJsonObject>();
	Envelope->SetStringField(TEXT("jsonrpc"), TEXT("2.0"));
	Envelope->SetField(TEXT("id"), Id.IsValid() ? Id : MakeShared<FJsonValueNull>());
	Envelope->SetObjectField(TEXT("error"), Error);
	return Envelope;
}

// Answers at once with the fixed placement guide; no editor access is needed, so nothing is posted
// to the game thread.
void FZ9McpHandler::ToolUePlacementGuide(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult)
{
	OnResult(MakeContentText(Z9McpTexts::PlacementGuide));
}

// Reads the first three entries of an array field, returning false when the arguments, the field
// or three entries are missing. Extra entries are ignored, and entries that give no number read as
// 0, so [null, 2, 3, 9] reads as (0, 2, 3).
bool FZ9McpHandler::ReadVec3Argument(const TSharedPtr<FJsonObject>& Arguments, const FString& FieldName, double& OutX, double& OutY, double& OutZ)
{
	const TArray<TSharedPtr<FJsonValue>>* Values = nullptr;
	if (!Arguments.IsValid() || !Arguments->TryGetArrayField(FieldName, Values) || !Values || Values->Num() < 3)
	{
		return false;
	}
	double* Out[3] = {&OutX, &OutY, &OutZ};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		const TSharedPtr<FJsonValue>& Value = (*Values)[Index];
		double Number = 0.0;
		*Out[Index] = Value.IsValid() && Value->TryGetNumber(Number) ? Number : 0.0;
	}
	return true;
}

TArray<TSharedPtr<FJsonValue>> FZ9McpHandler::VectorToJsonArray(double X, double Y, double Z)
{
	return {MakeShared<FJsonValueNumber>(X), MakeShared<FJsonValueNumber>(Y), MakeShared<FJsonValueNumber>(Z)};
}

// Reports a box's size and its min and max corners, and picks a mounting hint from where the
// asset's origin lies. The tolerances are 5% of the height or depth, and at least 2 cm. The hint
// is floor when the bottom is near z = 0, ceiling when the top is, and wall when the box is
// centred vertically on the origin and a Y face touches it. Example: min (-50, 0, 0) and max (50,
// 60, 80) give TolZ 4 and TolY 3; Min.Z and Min.Y are both 0, so the hint is floor-back.
TSharedRef<FJsonObject> FZ9McpHandler::MakeBoundsJson(const FBox& Box)
{
	const FVector& Min = Box.Min;
	const FVector& Max = Box.Max;
	TSharedRef<FJsonObject> Bounds = MakeShared<FJsonObject>();
	Bounds->SetArrayField(TEXT("size"), VectorToJsonArray(Max.X - Min.X, Max.Y - Min.Y, Max.Z - Min.Z));
	Bounds->SetArrayField(TEXT("bbox_min"), VectorToJsonArray(Min.X, Min.Y, Min.Z));
	Bounds->SetArrayField(TEXT("bbox_max"), VectorToJsonArray(Max.X, Max.Y, Max.Z));

	const double H = Max.Z - Min.Z;
	const double D = Max.Y - Min.Y;
	const double TolZ = FMath::Max(0.05 * H, 2.0);
	const double TolY = FMath::Max(0.05 * D, 2.0);
	// The back-face test checks whether either Y face lies at the origin, within TolY.
	const bool bBackFace = FMath::Abs(Min.Y) <= TolY || FMath::Abs(Max.Y) <= TolY;
	const TCHAR* Hint = TEXT("custom");
	if (FMath::Abs(Min.Z) <= TolZ)
	{
		Hint = bBackFace ? TEXT("floor-back") : TEXT("floor-center");
	}
	else if (FMath::Abs(Max.Z) <= TolZ)
	{
		Hint = TEXT("ceiling");
	}
	else if (FMath::Abs(Min.Z + Max.Z) <= TolZ && bBackFace)
	{
		Hint = TEXT("wall");
	}
	Bounds->SetStringField(TEXT("mounting_hint"), Hint);
	// Forward is stated as +Y for every asset; it is not derived from the box.
	Bounds->SetStringField(TEXT("forward"), TEXT("+Y"));
	return Bounds;
}

namespace
{
	/** Largest coordinate the engine's world accepts, in centimetres (and a bound for angles in degrees). */
	constexpr double MaxVectorComponent = 8796093022208.0;

	/** Reads an optional vector; false (and OutError set) when it is given with a value that is not usable. */
	bool ReadCheckedVector(const TSharedPtr<FJsonObject>& Arguments, const TCHAR* FieldName, Z9McpPrivate::FVectorArgument& Out, FString& OutError)
	{
		// A missing field is accepted and leaves bGiven false; only a vector that was given is
		// checked, and IsFinite rejects infinities and NaN before the range test.
		Out.bGiven = FZ9McpHandlerAccess::ReadVec3(Arguments, FieldName, Out.X, Out.Y, Out.Z);
		if (Out.bGiven)
		{
			for (const double Value : {Out.X, Out.Y, Out.Z})
			{
				if (!FMath::IsFinite(Value) || FMath::Abs(Value) > MaxVectorComponent)
				{
					OutError = Z9McpPrivate::ErrorText(TEXT("invalid_argument"),
						FString::Printf(TEXT("%s must hold three finite numbers within +/-8796093022208."), FieldName));
					return false;
				}
			}
		}
		return true;
	}

	/** Posts Work to the game thread; Work answers through the pending result, which answers anyway if the task never runs. */
	void PostToGameThread(const TFunction<void(const TSharedPtr<FJsonObject>&)>& OnResult, TUniqueFunction<void(Z9McpPrivate::FPendingToolResult&)> Work)
	{
		// Work and the shared pending result move into the task, so the pending result lives
		// exactly as long as the task object; this is what lets its destructor stand in for an
		// answer.
		TSharedRef<Z9McpPrivate::FPendingToolResult> Pending = MakeShared<Z9McpPrivate::FPendingToolResult>(OnResult);
		AsyncTask(ENamedThreads::GameThread, [Pending, Work = MoveTemp(Work)]() mutable
		{
			Work(*Pending);
		});
	}

	bool ReadRequiredString(const TSharedPtr<FJsonObject>& Arguments, const TCHAR* FieldName, FString& Out)
	{
		// An empty string counts as missing.
		return Arguments.IsValid() && Arguments->TryGetStringField(FieldName, Out) && !Out.IsEmpty();
	}
}

bool FZ9McpHandlerAccess::ReadVec3(const TSharedPtr<FJsonObject>& Arguments, const FString& FieldName, double& OutX, double& OutY, double& OutZ)
{
	return FZ9McpHandler::ReadVec3Argument(Arguments, FieldName, OutX, OutY, OutZ);
}

AActor* FZ9McpHandlerAccess::FindActor(UWorld* World, const FString& Id)
{
	return FZ9McpHandler::FindActorById(World, Id);
}

UStaticMesh* FZ9McpHandlerAccess::ResolveMesh(const FString& PathOrName)
{
	return FZ9McpHandler::ResolveStaticMesh(PathOrName);
}

TSharedRef<FJsonObject> FZ9McpHandlerAccess::BoundsJson(const FBox& Box)
{
	return FZ9McpHandler::MakeBoundsJson(Box);
}

TArray<TSharedPtr<FJsonValue>> FZ9McpHandlerAccess::VectorArray(double X, double Y, double Z)
{
	return FZ9McpHandler::VectorToJsonArray(X, Y, Z);
}

// Tools that touch the editor post their work to the game thread, and OnResult is called from
// there.
void FZ9McpHandler::ToolUeListScene(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult)
{
	PostToGameThread(OnResult, [](Z9McpPrivate::FPendingToolResult& Pending) { Z9McpEditor::ListScene(Pending); });
}

void FZ9McpHandler::ToolUeGetCamera(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult)
{
	PostToGameThread(OnResult, [](Z9McpPrivate::FPendingToolResult& Pending) { Z9McpEditor::GetCamera(Pending); });
}

void FZ9McpHandler::ToolUeCaptureView(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult)
{
	// Quality defaults to 80 when it is missing, not a number, or not finite. It is clamped as a
	// real number and then truncated: 50.7 gives 50, 1e30 gives 100 and -5 gives 1.
	double Requested = 80.0;
	if (!Arguments.IsValid() || !Arguments->TryGetNumberField(TEXT("quality"), Requested) || !FMath::IsFinite(Requested))
	{
		Requested = 80.0;
	}
	// Clamped as a real number first, so that huge values cannot overflow the integer.
	const int32 Quality = static_cast<int32>(FMath::Clamp(Requested, 1.0, 100.0));
	PostToGameThread(OnResult, [Quality](Z9McpPrivate::FPendingToolResult& Pending) { Z9McpEditor::CaptureView(Pending, Quality); });
}

void FZ9McpHandler::ToolUeListAvailableAssets(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult)
{
	PostToGameThread(OnResult, [](Z9McpPrivate::FPendingToolResult& Pending) { Z9McpEditor::ListAvailableAssets(Pending); });
}

void FZ9McpHandler::ToolUeGetAssetBounds(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult)
{
	FString AssetPath;
	// Checked before posting, so a missing path is answered at once without touching the game
	// thread.
	if (!ReadRequiredString(Arguments, TEXT("asset_path"), AssetPath))
	{
		OnResult(MakeContentText(Z9McpPrivate::ErrorText(TEXT("missing_argument"), TEXT("asset_path is required."))));
		return;
	}
	PostToGameThread(OnResult, [AssetPath](Z9McpPrivate::FPendingToolResult& Pending) { Z9McpEditor::GetAssetBounds(Pending, AssetPath); });
}

void FZ9McpHandler::ToolUeSpawnProduct(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult)
{
	FString AssetPath;
	if (!ReadRequiredString(Arguments, TEXT("asset_path"), AssetPath))
	{
		OnResult(MakeContentText(Z9McpPrivate::ErrorText(TEXT("missing_argument"), TEXT("asset_path is required (from ue_list_available_assets)."))));
		return;
	}
	// A value containing a slash must start with the product folder, compared ignoring case; a
	// bare name has no slash and is resolved later by ResolveStaticMesh, whose name search covers
	// only that folder.
	if (AssetPath.Contains(TEXT("/")) && !AssetPath.StartsWith(TEXT("/Game/Z9VELTA"), ESearchCase::IgnoreCase))
	{
		OnResult(MakeContentText(Z9McpPrivate::ErrorText(TEXT("invalid_asset_path"),
			TEXT("Only assets under /Game/Z9VELTA can be spawned. Pass a path from ue_list_available_assets or a bare Z9VELTA asset_name."))));
		return;
	}
	Z9McpPrivate::FVectorArgument Location;
	Z9McpPrivate::FVectorArgument Rotation;
	FString Error;
	// Location is read first; if it is rejected, rotation is not read and Error holds the
	// location's message.
	if (!ReadCheckedVector(Arguments, TEXT("location"), Location, Error) || !ReadCheckedVector(Arguments, TEXT("rotation"), Rotation, Error))
	{
		OnResult(MakeContentText(Error));
		return;
	}
	PostToGameThread(OnResult, [AssetPath, Location, Rotation](Z9McpPrivate::FPendingToolResult& Pending)
	{
		Z9McpEditor::SpawnProduct(Pending, AssetPath, Location, Rotation);
	});
}

void FZ9McpHandler::ToolUeMoveActor(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult)
{
	FString Id;
	if (!ReadRequiredString(Arguments, TEXT("id"), Id))
	{
		OnResult(MakeContentText(Z9McpPrivate::ErrorText(TEXT("missing_argument"), TEXT("id is required (from ue_list_scene)."))));
		return;
	}
	Z9McpPrivate::FVectorArgument Location;
	Z9McpPrivate::FVectorArgument Rotation;
	FString Error;
	// Both vectors are optional, so a call with only an id is valid and moves nothing.
	if (!ReadCheckedVector(Arguments, TEXT("location"), Location, Error) || !ReadCheckedVector(Arguments, TEXT("rotation"), Rotation, Error))
	{
		OnResult(MakeContentText(Error));
		return;
	}
	PostToGameThread(OnResult, [Id, Location, Rotation](Z9McpPrivate::FPendingToolResult& Pending)
	{
		Z9McpEditor::MoveActor(Pending, Id, Location, Rotation);
	});
}

void FZ9McpHandler::ToolUeDeleteActor(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult)
{
	FString Id;
	if (!ReadRequiredString(Arguments, TEXT("id"), Id))
	{
		OnResult(MakeContentText(Z9McpPrivate::ErrorText(TEXT("missing_argument"), TEXT("id is required (from ue_list_scene)."))));
		return;
	}
	PostToGameThread(OnResult, [Id](Z9McpPrivate::FPendingToolResult& Pending) { Z9McpEditor::DeleteActor(Pending, Id); });
}
