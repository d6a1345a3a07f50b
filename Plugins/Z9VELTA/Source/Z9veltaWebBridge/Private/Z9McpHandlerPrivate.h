#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Math/Box.h"
#include "Templates/Function.h"

class AActor;
class UStaticMesh;
class UWorld;

/** Reaches the handler's private builders and look-ups from the tool tasks. */
class FZ9McpHandlerAccess
{
public:
	static TSharedRef<FJsonObject> ContentText(const FString& Text);
	static TSharedRef<FJsonObject> ContentImage(const FString& Base64Data, const FString& MimeType);
	static bool ReadVec3(const TSharedPtr<FJsonObject>& Arguments, const FString& FieldName, double& OutX, double& OutY, double& OutZ);
	static AActor* FindActor(UWorld* World, const FString& Id);
	static UStaticMesh* ResolveMesh(const FString& PathOrName);
	static TSharedRef<FJsonObject> BoundsJson(const FBox& Box);
	static TArray<TSharedPtr<FJsonValue>> VectorArray(double X, double Y, double Z);
};

namespace Z9McpPrivate
{
	/** The engine's pretty JSON text of an object. */
	FString WriteJson(const TSharedRef<FJsonObject>& Object);
	/** {"error": Code, "message": Message} as JSON text. */
	FString ErrorText(const FString& Code, const FString& Message);
	/** {"error": Code} as JSON text. */
	FString ErrorText(const FString& Code);

	/**
	 * The result function of a tool task. Answers once; when the task is destroyed without answering (a game-thread
	 * task dropped at shut-down), the request is answered with an "editor_unavailable" error text.
	 */
	struct FPendingToolResult
	{
		explicit FPendingToolResult(TFunction<void(const TSharedPtr<FJsonObject>&)> InOnResult) : OnResult(MoveTemp(InOnResult)) {}
		~FPendingToolResult();
		FPendingToolResult(const FPendingToolResult&) = delete;
		FPendingToolResult& operator=(const FPendingToolResult&) = delete;

		void Answer(const TSharedPtr<FJsonObject>& Result);

	private:
		TFunction<void(const TSharedPtr<FJsonObject>&)> OnResult;
		bool bAnswered = false;
	};

	/** An optional [x, y, z] argument as read on the calling thread. */
	struct FVectorArgument
	{
		bool bGiven = false;
		double X = 0.0;
		double Y = 0.0;
		double Z = 0.0;
	};
}

/** The editor work of the eight editor tools; each runs on the game thread and answers through Pending. */
namespace Z9McpEditor
{
	void ListScene(Z9McpPrivate::FPendingToolResult& Pending);
	void GetCamera(Z9McpPrivate::FPendingToolResult& Pending);
	void CaptureView(Z9McpPrivate::FPendingToolResult& Pending, int32 Quality);
	void ListAvailableAssets(Z9McpPrivate::FPendingToolResult& Pending);
	void GetAssetBounds(Z9McpPrivate::FPendingToolResult& Pending, const FString& AssetPath);
	void SpawnProduct(Z9McpPrivate::FPendingToolResult& Pending, const FString& AssetPath, const Z9McpPrivate::FVectorArgument& Location, const Z9McpPrivate::FVectorArgument& Rotation);
	void MoveActor(Z9McpPrivate::FPendingToolResult& Pending, const FString& Id, const Z9McpPrivate::FVectorArgument& Location, const Z9McpPrivate::FVectorArgument& Rotation);
	void DeleteActor(Z9McpPrivate::FPendingToolResult& Pending, const FString& Id);
}
