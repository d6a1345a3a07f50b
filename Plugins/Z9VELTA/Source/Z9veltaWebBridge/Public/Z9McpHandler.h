#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Templates/Function.h"

class AActor;
class UStaticMesh;
class UWorld;

DECLARE_DELEGATE_OneParam(FZ9McpReplyDelegate, const FString& /*ReplyText*/);

/**
 * JSON-RPC 2.0 dispatch of the local MCP server: protocol answers, the tool list and the nine "ue_" tools.
 * Stateless; parsing and argument checks run on the calling thread, editor work as a task on the game thread.
 */
class Z9VELTAWEBBRIDGE_API FZ9McpHandler
{
public:
	FZ9McpHandler() = default;
	FZ9McpHandler& operator=(const FZ9McpHandler&) = default;
	FZ9McpHandler& operator=(FZ9McpHandler&&) = default;

	/**
	 * Parses one request body and answers it exactly once through OnReply (now, or later from the game thread); a
	 * notification or a response is answered with the empty text (nothing to send back).
	 */
	void HandleRequest(const FString& RequestBody, const FZ9McpReplyDelegate& OnReply);

private:
	friend class FZ9McpHandlerAccess;

	using FEnvelopeFunction = TFunction<void(const TSharedPtr<FJsonObject>&)>;
	using FResultFunction = TFunction<void(const TSharedPtr<FJsonObject>&)>;

	void DispatchRequest(const TSharedPtr<FJsonObject>& Request, const FZ9McpReplyDelegate& OnReply);
	void ExecuteTool(const FString& ToolName, const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult);

	static TSharedRef<FJsonObject> BuildInitializeResult();
	static TSharedRef<FJsonObject> BuildToolsList();
	/** The reply text to "tools/list" with the given id: the writer's text of the result envelope, without writing the list each time. */
	static FString ToolsListReply(const TSharedPtr<FJsonValue>& Id);
	static TSharedRef<FJsonObject> MakeContentText(FString Text);
	static TSharedRef<FJsonObject> MakeContentImage(const FString& Base64Data, const FString& MimeType);
	static TSharedPtr<FJsonObject> MakeResultEnvelope(const TSharedPtr<FJsonValue>& Id, const TSharedRef<FJsonObject>& Result);
	static TSharedPtr<FJsonObject> MakeErrorEnvelope(const TSharedPtr<FJsonValue>& Id, int32 Code, const FString& Message);

	void ToolUeListScene(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult);
	void ToolUeGetCamera(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult);
	void ToolUeCaptureView(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult);
	void ToolUeListAvailableAssets(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult);
	void ToolUeSpawnProduct(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult);
	void ToolUeMoveActor(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult);
	void ToolUeDeleteActor(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult);
	void ToolUeGetAssetBounds(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult);
	void ToolUePlacementGuide(const TSharedPtr<FJsonObject>& Arguments, const FResultFunction& OnResult);

	static bool ReadVec3Argument(const TSharedPtr<FJsonObject>& Arguments, const FString& FieldName, double& OutX, double& OutY, double& OutZ);
	static AActor* FindActorById(UWorld* World, const FString& Id);
	static UStaticMesh* ResolveStaticMesh(const FString& PathOrName);
	static TSharedRef<FJsonObject> MakeBoundsJson(const FBox& Box);
	static TArray<TSharedPtr<FJsonValue>> VectorToJsonArray(double X, double Y, double Z);
};
