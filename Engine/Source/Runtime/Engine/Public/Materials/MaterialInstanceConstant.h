// UMaterialInstanceConstant: a material instance asset whose values are set in the editor.
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInstance.h"
#include "MaterialInstanceConstant.generated.h"

UCLASS(BlueprintType)
class ENGINE_API UMaterialInstanceConstant : public UMaterialInstance
{
	GENERATED_BODY()

public:
#if WITH_EDITOR
	/** Sets the parent (editor only). A parent that would make the chain loop is refused with a warning. */
	void SetParentEditorOnly(UMaterialInterface* NewParent, bool RecacheShader = true);
#endif
};
