// GConfig and FConfigCacheIni: the engine's layered .ini configuration (Default*.ini, then the user's saved files).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/UnrealString.h"
#include "Logging/LogMacros.h"
#include "Templates/Tuple.h"
#include "UObject/NameTypes.h"
#include <mutex>

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogConfig, Log, All);

/** One value of a key: the text as written and its expanded form (%GAMEDIR% becomes the project folder, %GAME% its name). */
class CORE_API FConfigValue
{
public:
	FConfigValue() = default;
	FConfigValue(const TCHAR* InValue) : SavedValue(InValue), ExpandedValue(ExpandValue(SavedValue)) {}
	FConfigValue(const FString& InValue) : SavedValue(InValue), ExpandedValue(ExpandValue(SavedValue)) {}

	const FString& GetValue() const { return ExpandedValue; }
	const FString& GetSavedValue() const { return SavedValue; }
	UE_STANDIN_ONLY void SetValue(const FString& NewValue) { SavedValue = NewValue; ExpandedValue = ExpandValue(SavedValue); }

	bool operator==(const FConfigValue& Other) const { return SavedValue.Equals(Other.SavedValue, ESearchCase::CaseSensitive); }
	bool operator!=(const FConfigValue& Other) const { return !(*this == Other); }

	static FString ExpandValue(const FString& InCollapsedValue);
	static FString CollapseValue(const FString& InExpandedValue);

private:
	FString SavedValue;
	FString ExpandedValue;
};

/** A [Section]: keys with one or more values each, in file order. Key names ignore case. */
class CORE_API FConfigSection
{
public:
	using FPair = TPair<FName, FConfigValue>;

	/** The first value of a key, or nullptr. */
	const FConfigValue* Find(const FName& Key) const;
	FConfigValue* Find(const FName& Key);
	/** Every value of a key, in file order. */
	void MultiFind(const FName& Key, TArray<FConfigValue>& OutValues, const bool bMaintainOrder = true) const;
	bool Contains(const FName& Key) const { return Find(Key) != nullptr; }
	FConfigValue& Add(const FName& Key, const FConfigValue& Value);
	/** Adds the pair unless the key already has this value. */
	UE_STANDIN_ONLY void AddUnique(const FName& Key, const FConfigValue& Value);
	/** Gives the key this single value (in place of its first value; other values are removed). */
	UE_STANDIN_ONLY void SetSingle(const FName& Key, const FConfigValue& Value);
	/** Removes every value of the key; returns how many were removed. */
	int32 Remove(const FName& Key);
	/** Removes the key's values equal to Value; returns how many were removed. */
	UE_STANDIN_ONLY int32 RemoveSingle(const FName& Key, const FConfigValue& Value);
	int32 Num() const { return Pairs.Num(); }
	void Empty() { Pairs.Empty(); }
	/** The distinct keys in order of first appearance. */
	TArray<FName> GetKeys() const;

	/** Keys that hold arrays (written as +Key=Value lines). */
	UE_STANDIN_ONLY void MarkArrayKey(const FName& Key) { ArrayKeys.Add(Key); }
	UE_STANDIN_ONLY bool IsArrayKey(const FName& Key) const { return ArrayKeys.Contains(Key); }

	bool operator==(const FConfigSection& Other) const;
	bool operator!=(const FConfigSection& Other) const { return !(*this == Other); }

	auto begin() { return Pairs.begin(); }
	auto end() { return Pairs.end(); }
	auto begin() const { return Pairs.begin(); }
	auto end() const { return Pairs.end(); }

private:
	TArray<FPair> Pairs;
	TSet<FName> ArrayKeys;
};

/**
 * One configuration file as seen after all its layers were combined. The layers below the user's own file
 * are remembered, so that Write saves only what differs from them.
 *
 * Text form: "[Section]" starts a section; "Key=Value" sets a key (within one file, repeated plain keys add
 * values); "+Key=Value" adds a value unless present; ".Key=Value" adds a value; "-Key=Value" removes that
 * value; "!Key" removes the key; lines starting with ';' are comments. Values are trimmed; a value written in
 * double quotes keeps its spaces and may use \" \\ \n \r \t escapes. Values with leading or trailing white
 * space, line breaks or a leading quote are written quoted.
 */
class CORE_API FConfigFile
{
public:
	FConfigFile() = default;

	bool Dirty = false;
	bool NoSave = false;
	FName Name;

	FConfigSection* FindSection(const FString& SectionName);
	const FConfigSection* FindSection(const FString& SectionName) const;
	FConfigSection& FindOrAddSection(const FString& SectionName);
	bool DoesSectionExist(const FString& SectionName) const { return FindSection(SectionName) != nullptr; }
	UE_STANDIN_ONLY bool RemoveSection(const FString& SectionName);
	int32 Num() const { return Sections.Num(); }
	void Empty();
	TArray<FString> GetSectionNames() const;

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const;
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value) const;
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value) const;
	bool GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value) const;
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value) const;
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value) const;
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const;

	/** Setters mark the file dirty when the value changes. */
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value);
	void SetInt64(const TCHAR* Section, const TCHAR* Key, const int64 Value);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key);

	/** Applies a layer's text on top of what is there. */
	void CombineFromBuffer(const FString& Buffer);
	/** Applies a layer file; false when it does not exist. */
	bool Combine(const FString& Filename);
	/** Replaces the content with one file. */
	void Read(const FString& Filename);
	/** Makes the current content the layers below the user's file (what Write compares with). */
	UE_STANDIN_ONLY void SetCurrentContentAsBase();

	/** The text Write would save: what differs from the base layers. */
	UE_STANDIN_ONLY FString GenerateUserText() const;
	/** Saves the differences to Filename (creating folders); clears Dirty. */
	bool Write(const FString& Filename);

	auto begin() { return Sections.begin(); }
	auto end() { return Sections.end(); }
	auto begin() const { return Sections.begin(); }
	auto end() const { return Sections.end(); }

private:
	TMap<FString, FConfigSection> Sections;
	TMap<FString, FConfigSection> BaseSections;
};

enum class EConfigCacheType : uint8
{
	/** Files are read from and written to disk. */
	DiskBacked,
	/** Files live in memory only. */
	Temporary,
};

/**
 * The set of configuration files. A file is named either by its full path (GEditorIni and the others) or by
 * its short name ("Editor"). Files that are not one of the engine's are read from their path on first use
 * and written there by Flush.
 */
class CORE_API FConfigCacheIni
{
public:
	explicit FConfigCacheIni(EConfigCacheType Type);
	~FConfigCacheIni();

	FConfigCacheIni(const FConfigCacheIni&) = delete;
	FConfigCacheIni& operator=(const FConfigCacheIni&) = delete;

	/**
	 * Creates GConfig for the current project (FPaths::ProjectDir()) and loads the engine's files: for each
	 * name (Engine, Game, Input, Editor, EditorPerProjectUserSettings, ...) the layers
	 * <Engine>/Config/Base<Name>.ini, <Project>/Config/Default<Name>.ini, <Project>/Config/Linux/Linux<Name>.ini
	 * and the user's <Project>/Saved/Config/LinuxEditor/<Name>.ini, whose path goes into G<Name>Ini.
	 * Then applies log verbosity settings ([Core.Log] and -LogCmds). Calling it again starts over.
	 */
	static void InitializeConfigSystem();

	/** Where the user's file of an engine config name is saved. */
	static FString GetDestIniFilename(const TCHAR* BaseIniName, const TCHAR* PlatformName = nullptr, const TCHAR* GeneratedConfigDir = nullptr);

	/** Loads an engine config name (if not loaded yet) and gives its file name. */
	bool LoadGlobalIniFile(FString& OutFinalIniFilename, const TCHAR* BaseIniName, const TCHAR* Platform = nullptr, bool bForceReload = false);

	/**
	 * Fills ConfigFile from the layers of IniName in the given folders (Base<IniName>.ini in EngineConfigDir,
	 * Default<IniName>.ini and Linux/Linux<IniName>.ini in SourceConfigDir, then the user's file when
	 * GeneratedConfigDir is given). Without bIsBaseIniName, IniName is a file name read as is.
	 */
	static bool LoadExternalIniFile(FConfigFile& ConfigFile, const TCHAR* IniName, const TCHAR* EngineConfigDir, const TCHAR* SourceConfigDir,
		bool bIsBaseIniName, const TCHAR* Platform = nullptr, bool bForceReload = false, bool bWriteDestIni = false, bool bAllowGeneratedIniWhenCooked = true,
		const TCHAR* GeneratedConfigDir = nullptr);
	static bool LoadLocalIniFile(FConfigFile& ConfigFile, const TCHAR* IniName, bool bIsBaseIniName, const TCHAR* Platform = nullptr, bool bForceReload = false);

	/** The loaded file, or nullptr. */
	FConfigFile* FindConfigFile(const FString& Filename);
	/** The file, loading it from disk (or its layers, for an engine config name) when it is not loaded yet. */
	FConfigFile* Find(const FString& InFilename);
	FConfigFile& Add(const FString& Filename, const FConfigFile& File);
	bool Remove(const FString& Filename);
	TArray<FString> GetFilenames();
	/** Reads a file from disk into the cache (replacing a loaded one). */
	void LoadFile(const FString& InFilename, const FConfigFile* Fallback = nullptr, const TCHAR* PlatformString = nullptr);
	void UnloadFile(const FString& Filename);
	void Dirty(const FString& Filename);

	/** Writes dirty files (all, or just Filename); with bRemoveFromCache they are dropped and re-read on next use. */
	void Flush(bool bRemoveFromCache, const FString& Filename = FString());

	void DisableFileOperations() { bAreFileOperationsDisabled = true; }
	void EnableFileOperations() { bAreFileOperationsDisabled = false; }
	bool AreFileOperationsDisabled() const { return bAreFileOperationsDisabled; }
	bool IsReadyForUse() const { return bIsReadyForUse; }

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	bool GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename);
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename);
	/** Every value of the key; returns their number (0 when missing). */
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutArr, const FString& Filename);
	/** The key's value split at white space. */
	int32 GetSingleLineArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutArr, const FString& Filename);
	/** "Key=Value" for every value of the section; false when the section does not exist. */
	bool GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename);
	const FConfigSection* GetSection(const TCHAR* Section, const bool Force, const FString& Filename);
	FConfigSection* GetSectionPrivate(const TCHAR* Section, const bool Force, const bool Const, const FString& Filename);
	bool DoesSectionExist(const TCHAR* Section, const FString& Filename);
	TArray<FString> GetSectionNames(const FString& Filename);

	bool GetValue(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename) { return GetString(Section, Key, Value, Filename); }
	bool GetValue(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename) { return GetBool(Section, Key, Value, Filename); }
	bool GetValue(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename) { return GetInt(Section, Key, Value, Filename); }
	bool GetValue(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename) { return GetInt64(Section, Key, Value, Filename); }
	bool GetValue(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename) { return GetFloat(Section, Key, Value, Filename); }
	bool GetValue(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename) { return GetDouble(Section, Key, Value, Filename); }
	bool GetValue(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value, const FString& Filename) { return GetArray(Section, Key, Value, Filename) > 0; }

	FString GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	FString GetStringOrDefault(const TCHAR* Section, const TCHAR* Key, const FString& DefaultValue, const FString& Filename);
	bool GetBoolOrDefault(const TCHAR* Section, const TCHAR* Key, bool DefaultValue, const FString& Filename);
	int32 GetIntOrDefault(const TCHAR* Section, const TCHAR* Key, int32 DefaultValue, const FString& Filename);
	float GetFloatOrDefault(const TCHAR* Section, const TCHAR* Key, float DefaultValue, const FString& Filename);
	UE_STANDIN_ONLY double GetDoubleOrDefault(const TCHAR* Section, const TCHAR* Key, double DefaultValue, const FString& Filename);

	/** Setters create the file and section when needed and mark the file dirty when the value changes. */
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	void SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value, const FString& Filename);
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename);
	/** Stores the values as an array (written as +Key=Value lines). */
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename);
	void SetSingleLineArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	/** Removes every key of the section (the section itself stays). */
	bool EmptySection(const TCHAR* Section, const FString& Filename);
	bool EmptySectionsMatchingString(const TCHAR* SectionString, const FString& Filename);

private:
	FString ResolveFilename(const FString& Filename) const;
	FConfigFile* FindOrCreate(const FString& Filename);
	bool LoadLayers(FConfigFile& File, const FString& BaseIniName) const;

	EConfigCacheType Type;
	bool bAreFileOperationsDisabled = false;
	bool bIsReadyForUse = false;
	mutable std::recursive_mutex Mutex;
	TMap<FString, FConfigFile> Files;
	/** Full file name -> engine config name, for files built from layers. */
	TMap<FString, FString> KnownBaseNames;
};

/** The configuration of the running editor; null until FConfigCacheIni::InitializeConfigSystem. */
extern CORE_API FConfigCacheIni* GConfig;

extern CORE_API FString GEngineIni;
extern CORE_API FString GEditorIni;
extern CORE_API FString GEditorKeyBindingsIni;
extern CORE_API FString GEditorLayoutIni;
extern CORE_API FString GEditorSettingsIni;
extern CORE_API FString GEditorPerProjectIni;
extern CORE_API FString GCompatIni;
extern CORE_API FString GLightmassIni;
extern CORE_API FString GScalabilityIni;
extern CORE_API FString GHardwareIni;
extern CORE_API FString GInputIni;
extern CORE_API FString GGameIni;
extern CORE_API FString GGameUserSettingsIni;
extern CORE_API FString GRuntimeOptionsIni;
extern CORE_API FString GInstallBundleIni;
extern CORE_API FString GDeviceProfilesIni;
extern CORE_API FString GGameplayTagsIni;
