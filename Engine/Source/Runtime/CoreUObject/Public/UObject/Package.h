// UPackage: the outermost object of a group of objects ("/Script/Module" for classes, "/Game/..." for assets).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class COREUOBJECT_API UPackage : public UObject
{
public:
	typedef UObject Super;
	typedef UPackage ThisClass;
	static UClass* StaticClass();
	static const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }
	static void __DefaultConstructor(const FObjectInitializer& X);

	UPackage() = default;

	/** Dirty packages have changes that are not saved. */
	void SetDirtyFlag(bool bInIsDirty) { bDirty = bInIsDirty; }
	bool IsDirty() const { return bDirty; }

	/** Package flags (PKG_*); the stand-in keeps them for the asset system. */
	uint32 GetPackageFlags() const { return PackageFlags; }
	void SetPackageFlags(uint32 NewFlags) { PackageFlags |= NewFlags; }
	void ClearPackageFlags(uint32 NewFlags) { PackageFlags &= ~NewFlags; }
	bool HasAnyPackageFlags(uint32 FlagsToCheck) const { return (PackageFlags & FlagsToCheck) != 0; }

	/** The package's file on disk, when it was loaded from or saved to one. */
	const FString& GetLoadedPath() const { return LoadedPath; }
	void SetLoadedPath(const FString& InPath) { LoadedPath = InPath; }

	bool IsFullyLoaded() const { return true; }
	void FullyLoad() {}

private:
	bool bDirty = false;
	uint32 PackageFlags = 0;
	FString LoadedPath;
};

enum EPackageFlags : uint32
{
	PKG_None = 0x00000000,
	PKG_NewlyCreated = 0x00000001,
	PKG_ClientOptional = 0x00000002,
	PKG_ServerSideOnly = 0x00000004,
	PKG_CompiledIn = 0x00000010,
	PKG_ContainsMap = 0x00020000,
	PKG_PlayInEditor = 0x00100000,
	PKG_ContainsScript = 0x00200000,
	PKG_EditorOnly = 0x00000040,
};
