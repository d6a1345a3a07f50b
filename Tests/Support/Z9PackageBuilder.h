// Builds catalog packages from a JSON description: creates stand-in assets (meshes, materials, material
// instances, textures) through the engine, saves them, and packs them with extra files as a zip or ".z9pak".
//
// Description:
// {
//   "assets": [
//     { "type": "Material", "path": "/Game/Z9VELTA/Materials/M_Z9_Oak" },
//     { "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/Materials/MI_Oak",
//       "parent": "/Game/Z9VELTA/Materials/M_Z9_Oak.M_Z9_Oak" },
//     { "type": "StaticMesh", "path": "/Game/Z9VELTA/Chairs/SM_Chair",
//       "materials": [ "/Game/Z9VELTA/Materials/MI_Oak.MI_Oak" ], "bounds": [ -40, -40, 0, 40, 40, 90 ],
//       "productId": "optional stamp already present in the package" },
//     { "type": "Texture2D", "path": "/Game/Z9VELTA/Textures/T_Oak" }
//   ],
//   "files": [ { "name": "manifest.json", "text": "{}" } ],
//   "gamePrefix": true            // asset entries are named "Game/..." (false: without the prefix)
// }
#pragma once

#include "CoreMinimal.h"
#include "Z9PackageWriter.h"

namespace Z9PackageBuilder
{
	/** Creates the described assets and returns the archive entries (assets first, then files). */
	bool BuildEntries(const FString& DescriptionJson, TArray<FZ9PackageEntry>& OutEntries, FString* OutError);
	/** Builds the described package into OutputPath (".z9pak" when bScrambled, else a plain zip). */
	bool BuildPackage(const FString& DescriptionJson, const FString& OutputPath, bool bScrambled, FString* OutError);
	/** Runs the Z9PackageBuilder program in a child process, so that no built asset stays loaded in the caller. */
	bool BuildPackageInChildProcess(const FString& DescriptionJson, const FString& OutputPath, bool bScrambled, FString* OutError);
}
