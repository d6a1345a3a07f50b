// The layered .ini configuration: parsing, combining layers, saving differences, and GConfig.
#include "Misc/ConfigCacheIni.h"
#include "HAL/FileManager.h"
#include "Logging/LogSuppressionInterface.h"
#include "Misc/FileHelper.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY(LogConfig);

FConfigCacheIni* GConfig = nullptr;

FString GEngineIni;
FString GEditorIni;
FString GEditorKeyBindingsIni;
FString GEditorLayoutIni;
FString GEditorSettingsIni;
FString GEditorPerProjectIni;
FString GCompatIni;
FString GLightmassIni;
FString GScalabilityIni;
FString GHardwareIni;
FString GInputIni;
FString GGameIni;
FString GGameUserSettingsIni;
FString GRuntimeOptionsIni;
FString GInstallBundleIni;
FString GDeviceProfilesIni;
FString GGameplayTagsIni;

namespace
{
	constexpr const TCHAR* PlatformConfigName = TEXT("LinuxEditor");

	struct FGlobalIni
	{
		const TCHAR* Name;
		FString* Filename;
	};

	const FGlobalIni GGlobalIniFiles[] = {
		{TEXT("Engine"), &GEngineIni},
		{TEXT("Game"), &GGameIni},
		{TEXT("Input"), &GInputIni},
		{TEXT("Editor"), &GEditorIni},
		{TEXT("EditorPerProjectUserSettings"), &GEditorPerProjectIni},
		{TEXT("EditorSettings"), &GEditorSettingsIni},
		{TEXT("EditorLayout"), &GEditorLayoutIni},
		{TEXT("EditorKeyBindings"), &GEditorKeyBindingsIni},
		{TEXT("GameUserSettings"), &GGameUserSettingsIni},
		{TEXT("Scalability"), &GScalabilityIni},
		{TEXT("Hardware"), &GHardwareIni},
		{TEXT("Compat"), &GCompatIni},
		{TEXT("Lightmass"), &GLightmassIni},
		{TEXT("DeviceProfiles"), &GDeviceProfilesIni},
		{TEXT("GameplayTags"), &GGameplayTagsIni},
		{TEXT("RuntimeOptions"), &GRuntimeOptionsIni},
		{TEXT("InstallBundle"), &GInstallBundleIni},
	};

	// Values that would not survive the trip through a line of text unquoted.
	bool NeedsQuotes(const FString& Value)
	{
		if (Value.IsEmpty())
		{
			return false;
		}
		if (FChar::IsWhitespace(Value[0]) || FChar::IsWhitespace(Value[Value.Len() - 1]) || Value[0] == '"')
		{
			return true;
		}
		for (TCHAR C : Value)
		{
			if (C == '\n' || C == '\r')
			{
				return true;
			}
		}
		return false;
	}

	FString QuoteValue(const FString& Value)
	{
		FString Result(TEXT("\""));
		for (TCHAR C : Value)
		{
			switch (C)
			{
			case '\\': Result += TEXT("\\\\"); break;
			case '"': Result += TEXT("\\\""); break;
			case '\n': Result += TEXT("\\n"); break;
			case '\r': Result += TEXT("\\r"); break;
			case '\t': Result += TEXT("\\t"); break;
			default: Result.AppendChar(C); break;
			}
		}
		Result += TEXT("\"");
		return Result;
	}

	FString ExportValue(const FString& Value)
	{
		return NeedsQuotes(Value) ? QuoteValue(Value) : Value;
	}

	FString ImportValue(const FString& RawValue)
	{
		if (RawValue.Len() >= 2 && RawValue[0] == '"')
		{
			FString Unquoted;
			int32 Used = 0;
			if (FParse::QuotedString(*RawValue, Unquoted, &Used) && Used == RawValue.Len())
			{
				return Unquoted;
			}
		}
		return RawValue;
	}

	bool SameValues(const TArray<FConfigValue>& A, const TArray<FConfigValue>& B)
	{
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			if (A[Index] != B[Index])
			{
				return false;
			}
		}
		return true;
	}

	FString ProjectName()
	{
		const FString& ProjectFile = FPaths::GetProjectFilePath();
		return ProjectFile.IsEmpty() ? FString() : FPaths::GetBaseFilename(ProjectFile);
	}
}

// ---------------------------------------------------------------------------------------------------------------
// FConfigValue

FString FConfigValue::ExpandValue(const FString& InCollapsedValue)
{
	if (!InCollapsedValue.Contains(TEXT("%"), ESearchCase::CaseSensitive))
	{
		return InCollapsedValue;
	}
	FString Result = InCollapsedValue;
	Result.ReplaceInline(TEXT("%GAMEDIR%"), *FPaths::ProjectDir(), ESearchCase::CaseSensitive);
	Result.ReplaceInline(TEXT("%GAME%"), *ProjectName(), ESearchCase::CaseSensitive);
	return Result;
}

FString FConfigValue::CollapseValue(const FString& InExpandedValue)
{
	FString Result = InExpandedValue;
	const FString ProjectDir = FPaths::ProjectDir();
	if (Result.StartsWith(ProjectDir, ESearchCase::CaseSensitive))
	{
		Result = TEXT("%GAMEDIR%") + Result.Mid(ProjectDir.Len());
	}
	return Result;
}

// ---------------------------------------------------------------------------------------------------------------
// FConfigSection

const FConfigValue* FConfigSection::Find(const FName& Key) const
{
	for (const FPair& Pair : Pairs)
	{
		if (Pair.Key == Key)
		{
			return &Pair.Value;
		}
	}
	return nullptr;
}

FConfigValue* FConfigSection::Find(const FName& Key)
{
	return const_cast<FConfigValue*>(static_cast<const FConfigSection*>(this)->Find(Key));
}

void FConfigSection::MultiFind(const FName& Key, TArray<FConfigValue>& OutValues, const bool bMaintainOrder) const
{
	for (const FPair& Pair : Pairs)
	{
		if (Pair.Key == Key)
		{
			OutValues.Add(Pair.Value);
		}
	}
}

FConfigValue& FConfigSection::Add(const FName& Key, const FConfigValue& Value)
{
	return Pairs.Emplace_GetRef(Key, Value).Value;
}

void FConfigSection::AddUnique(const FName& Key, const FConfigValue& Value)
{
	for (const FPair& Pair : Pairs)
	{
		if (Pair.Key == Key && Pair.Value == Value)
		{
			return;
		}
	}
	Add(Key, Value);
}

void FConfigSection::SetSingle(const FName& Key, const FConfigValue& Value)
{
	bool bFound = false;
	for (int32 Index = 0; Index < Pairs.Num();)
	{
		if (Pairs[Index].Key != Key)
		{
			++Index;
			continue;
		}
		if (!bFound)
		{
			Pairs[Index].Value = Value;
			bFound = true;
			++Index;
		}
		else
		{
			Pairs.RemoveAt(Index);
		}
	}
	if (!bFound)
	{
		Add(Key, Value);
	}
}

int32 FConfigSection::Remove(const FName& Key)
{
	return Pairs.RemoveAll([&Key](const FPair& Pair) { return Pair.Key == Key; });
}

int32 FConfigSection::RemoveSingle(const FName& Key, const FConfigValue& Value)
{
	return Pairs.RemoveAll([&](const FPair& Pair) { return Pair.Key == Key && Pair.Value == Value; });
}

TArray<FName> FConfigSection::GetKeys() const
{
	TArray<FName> Keys;
	for (const FPair& Pair : Pairs)
	{
		Keys.AddUnique(Pair.Key);
	}
	return Keys;
}

bool FConfigSection::operator==(const FConfigSection& Other) const
{
	if (Pairs.Num() != Other.Pairs.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < Pairs.Num(); ++Index)
	{
		if (Pairs[Index].Key != Other.Pairs[Index].Key || Pairs[Index].Value != Other.Pairs[Index].Value)
		{
			return false;
		}
	}
	return true;
}

// ---------------------------------------------------------------------------------------------------------------
// FConfigFile

FConfigSection* FConfigFile::FindSection(const FString& SectionName)
{
	return Sections.Find(SectionName);
}

const FConfigSection* FConfigFile::FindSection(const FString& SectionName) const
{
	return Sections.Find(SectionName);
}

FConfigSection& FConfigFile::FindOrAddSection(const FString& SectionName)
{
	return Sections.FindOrAdd(SectionName);
}

bool FConfigFile::RemoveSection(const FString& SectionName)
{
	if (Sections.Remove(SectionName) > 0)
	{
		Dirty = true;
		return true;
	}
	return false;
}

void FConfigFile::Empty()
{
	Sections.Empty();
	BaseSections.Empty();
	Dirty = false;
}

TArray<FString> FConfigFile::GetSectionNames() const
{
	TArray<FString> Names;
	Sections.GetKeys(Names);
	return Names;
}

bool FConfigFile::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const
{
	const FConfigSection* Found = FindSection(Section);
	const FConfigValue* Entry = Found ? Found->Find(FName(Key)) : nullptr;
	if (!Entry)
	{
		return false;
	}
	Value = Entry->GetValue();
	return true;
}

bool FConfigFile::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value) const
{
	FString Text;
	if (!GetString(Section, Key, Text))
	{
		return false;
	}
	Value = FCString::ToBool(*Text);
	return true;
}

bool FConfigFile::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value) const
{
	FString Text;
	if (!GetString(Section, Key, Text))
	{
		return false;
	}
	Value = FCString::Atoi(*Text);
	return true;
}

bool FConfigFile::GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value) const
{
	FString Text;
	if (!GetString(Section, Key, Text))
	{
		return false;
	}
	Value = FCString::Atoi64(*Text);
	return true;
}

bool FConfigFile::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value) const
{
	FString Text;
	if (!GetString(Section, Key, Text))
	{
		return false;
	}
	Value = FCString::Atof(*Text);
	return true;
}

bool FConfigFile::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value) const
{
	FString Text;
	if (!GetString(Section, Key, Text))
	{
		return false;
	}
	Value = FCString::Atod(*Text);
	return true;
}

int32 FConfigFile::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const
{
	Value.Empty();
	const FConfigSection* Found = FindSection(Section);
	if (!Found)
	{
		return 0;
	}
	const FName KeyName(Key);
	for (const FConfigSection::FPair& Pair : *Found)
	{
		if (Pair.Key == KeyName)
		{
			Value.Add(Pair.Value.GetValue());
		}
	}
	return Value.Num();
}

void FConfigFile::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value)
{
	FConfigSection& Target = FindOrAddSection(Section);
	const FName KeyName(Key);
	const FConfigValue NewValue(FString(Value ? Value : TEXT("")));
	TArray<FConfigValue> Existing;
	Target.MultiFind(KeyName, Existing);
	if (Existing.Num() == 1 && Existing[0] == NewValue)
	{
		return;
	}
	Target.SetSingle(KeyName, NewValue);
	Dirty = true;
}

void FConfigFile::SetInt64(const TCHAR* Section, const TCHAR* Key, const int64 Value)
{
	SetString(Section, Key, *FString::Printf(TEXT("%lld"), static_cast<long long>(Value)));
}

void FConfigFile::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value)
{
	FConfigSection& Target = FindOrAddSection(Section);
	const FName KeyName(Key);
	TArray<FConfigValue> Existing;
	Target.MultiFind(KeyName, Existing);
	TArray<FConfigValue> Wanted;
	for (const FString& Item : Value)
	{
		Wanted.Add(FConfigValue(Item));
	}
	const bool bWasArray = Target.IsArrayKey(KeyName);
	Target.MarkArrayKey(KeyName);
	if (SameValues(Existing, Wanted) && bWasArray)
	{
		return;
	}
	Target.Remove(KeyName);
	for (const FConfigValue& Item : Wanted)
	{
		Target.Add(KeyName, Item);
	}
	Dirty = true;
}

bool FConfigFile::RemoveKey(const TCHAR* Section, const TCHAR* Key)
{
	FConfigSection* Found = FindSection(Section);
	if (Found && Found->Remove(FName(Key)) > 0)
	{
		Dirty = true;
		return true;
	}
	return false;
}

void FConfigFile::CombineFromBuffer(const FString& Buffer)
{
	FConfigSection* Current = nullptr;
	// Keys given a plain value in this layer: the first plain line replaces earlier layers, later ones add.
	TSet<FString> PlainKeysInLayer;
	FString CurrentName;

	TArray<FString> Lines;
	Buffer.ParseIntoArrayLines(Lines, true);
	for (const FString& RawLine : Lines)
	{
		const FString Line = RawLine.TrimStartAndEnd();
		if (Line.IsEmpty() || Line[0] == ';')
		{
			continue;
		}
		if (Line[0] == '[' && Line.EndsWith(TEXT("]")))
		{
			CurrentName = Line.Mid(1, Line.Len() - 2);
			Current = &FindOrAddSection(CurrentName);
			continue;
		}
		if (!Current)
		{
			continue;
		}
		TCHAR Command = 0;
		FString Body = Line;
		if (Body[0] == '+' || Body[0] == '.' || Body[0] == '-' || Body[0] == '!' || Body[0] == '@' || Body[0] == '*')
		{
			Command = Body[0];
			Body.RightChopInline(1);
		}
		FString KeyText;
		FString ValueText;
		if (!Body.Split(TEXT("="), &KeyText, &ValueText, ESearchCase::CaseSensitive))
		{
			if (Command != '!')
			{
				continue;
			}
			KeyText = Body;
		}
		KeyText.TrimStartAndEndInline();
		if (KeyText.IsEmpty())
		{
			continue;
		}
		const FName Key(*KeyText);
		const FConfigValue Value(ImportValue(ValueText.TrimStartAndEnd()));
		switch (Command)
		{
		case '+':
			Current->MarkArrayKey(Key);
			Current->AddUnique(Key, Value);
			break;
		case '.':
			Current->MarkArrayKey(Key);
			Current->Add(Key, Value);
			break;
		case '-':
			Current->RemoveSingle(Key, Value);
			break;
		case '!':
			Current->Remove(Key);
			break;
		case '@':
		case '*':
			// Array-of-struct key hints; not needed by the stand-in.
			break;
		default:
		{
			const FString LayerKey = CurrentName + TEXT("\n") + KeyText;
			if (PlainKeysInLayer.Contains(LayerKey))
			{
				Current->Add(Key, Value);
			}
			else
			{
				PlainKeysInLayer.Add(LayerKey);
				Current->SetSingle(Key, Value);
			}
			break;
		}
		}
	}
}

bool FConfigFile::Combine(const FString& Filename)
{
	FString Text;
	if (!FPaths::FileExists(Filename) || !FFileHelper::LoadFileToString(Text, *Filename))
	{
		return false;
	}
	CombineFromBuffer(Text);
	return true;
}

void FConfigFile::Read(const FString& Filename)
{
	Empty();
	Combine(Filename);
}

void FConfigFile::SetCurrentContentAsBase()
{
	BaseSections = Sections;
}

FString FConfigFile::GenerateUserText() const
{
	FString Text;
	auto WriteSection = [&Text](const FString& SectionName, const FString& Body, bool bForce)
	{
		if (Body.IsEmpty() && !bForce)
		{
			return;
		}
		if (!Text.IsEmpty())
		{
			Text += LINE_TERMINATOR;
		}
		Text += TEXT("[") + SectionName + TEXT("]") + LINE_TERMINATOR + Body;
	};

	for (const auto& SectionPair : Sections)
	{
		const FConfigSection& Section = SectionPair.Value;
		const FConfigSection* Base = BaseSections.Find(SectionPair.Key);
		FString Body;
		for (const FName& Key : Section.GetKeys())
		{
			TArray<FConfigValue> Values;
			TArray<FConfigValue> BaseValues;
			Section.MultiFind(Key, Values);
			if (Base)
			{
				Base->MultiFind(Key, BaseValues);
			}
			if (SameValues(Values, BaseValues))
			{
				continue;
			}
			const FString KeyName = Key.ToString();
			const bool bArray = Section.IsArrayKey(Key) || (Base && Base->IsArrayKey(Key)) || Values.Num() != 1;
			if (!bArray)
			{
				Body += KeyName + TEXT("=") + ExportValue(Values[0].GetSavedValue()) + LINE_TERMINATOR;
				continue;
			}
			if (BaseValues.Num() > 0)
			{
				Body += TEXT("!") + KeyName + TEXT("=ClearArray") + LINE_TERMINATOR;
			}
			for (int32 Index = 0; Index < Values.Num(); ++Index)
			{
				// A repeated value needs '.', as '+' would not add it again.
				bool bRepeated = false;
				for (int32 Earlier = 0; Earlier < Index && !bRepeated; ++Earlier)
				{
					bRepeated = Values[Earlier] == Values[Index];
				}
				Body += (bRepeated ? TEXT(".") : TEXT("+")) + KeyName + TEXT("=") + ExportValue(Values[Index].GetSavedValue()) + LINE_TERMINATOR;
			}
		}
		if (Base)
		{
			for (const FName& Key : Base->GetKeys())
			{
				if (!Section.Contains(Key))
				{
					Body += TEXT("!") + Key.ToString() + TEXT("=ClearArray") + LINE_TERMINATOR;
				}
			}
		}
		WriteSection(SectionPair.Key, Body, Base == nullptr);
	}
	for (const auto& BasePair : BaseSections)
	{
		if (Sections.Contains(BasePair.Key))
		{
			continue;
		}
		FString Body;
		for (const FName& Key : BasePair.Value.GetKeys())
		{
			Body += TEXT("!") + Key.ToString() + TEXT("=ClearArray") + LINE_TERMINATOR;
		}
		WriteSection(BasePair.Key, Body, false);
	}
	return Text;
}

bool FConfigFile::Write(const FString& Filename)
{
	if (NoSave)
	{
		return false;
	}
	const FString Text = GenerateUserText();
	if (Text.IsEmpty() && !FPaths::FileExists(Filename))
	{
		Dirty = false;
		return true;
	}
	const bool bSaved = FFileHelper::SaveStringToFile(Text, *Filename, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM);
	if (bSaved)
	{
		Dirty = false;
	}
	else
	{
		UE_LOG(LogConfig, Warning, TEXT("Could not write config file %s"), *Filename);
	}
	return bSaved;
}

// ---------------------------------------------------------------------------------------------------------------
// FConfigCacheIni

FConfigCacheIni::FConfigCacheIni(EConfigCacheType InType) : Type(InType) {}

FConfigCacheIni::~FConfigCacheIni() = default;

void FConfigCacheIni::InitializeConfigSystem()
{
	delete GConfig;
	GConfig = new FConfigCacheIni(EConfigCacheType::DiskBacked);
	for (const FGlobalIni& Ini : GGlobalIniFiles)
	{
		GConfig->LoadGlobalIniFile(*Ini.Filename, Ini.Name);
	}
	GConfig->bIsReadyForUse = true;
	FLogSuppressionInterface::Get().ProcessConfigAndCommandLine();
}

FString FConfigCacheIni::GetDestIniFilename(const TCHAR* BaseIniName, const TCHAR* PlatformName, const TCHAR* GeneratedConfigDir)
{
	const FString Dir = GeneratedConfigDir && *GeneratedConfigDir ? FString(GeneratedConfigDir) : FPaths::GeneratedConfigDir();
	const FString Platform = PlatformName && *PlatformName ? FString(PlatformName) : FString(PlatformConfigName);
	return FPaths::Combine(Dir, Platform, FString(BaseIniName) + TEXT(".ini"));
}

bool FConfigCacheIni::LoadExternalIniFile(FConfigFile& ConfigFile, const TCHAR* IniName, const TCHAR* EngineConfigDir, const TCHAR* SourceConfigDir,
	bool bIsBaseIniName, const TCHAR* Platform, bool bForceReload, bool bWriteDestIni, bool bAllowGeneratedIniWhenCooked, const TCHAR* GeneratedConfigDir)
{
	ConfigFile.Empty();
	if (!IniName || !*IniName)
	{
		return false;
	}
	if (!bIsBaseIniName)
	{
		const bool bFound = ConfigFile.Combine(IniName);
		ConfigFile.Name = FName(*FPaths::GetBaseFilename(IniName));
		return bFound;
	}
	ConfigFile.Name = FName(IniName);
	bool bFound = false;
	const FString Name(IniName);
	if (EngineConfigDir && *EngineConfigDir)
	{
		bFound |= ConfigFile.Combine(FPaths::Combine(EngineConfigDir, TEXT("Base.ini")));
		bFound |= ConfigFile.Combine(FPaths::Combine(EngineConfigDir, TEXT("Base") + Name + TEXT(".ini")));
	}
	if (SourceConfigDir && *SourceConfigDir)
	{
		bFound |= ConfigFile.Combine(FPaths::Combine(SourceConfigDir, TEXT("Default") + Name + TEXT(".ini")));
		bFound |= ConfigFile.Combine(FPaths::Combine(SourceConfigDir, TEXT("Linux"), TEXT("Linux") + Name + TEXT(".ini")));
	}
	ConfigFile.SetCurrentContentAsBase();
	if (GeneratedConfigDir && *GeneratedConfigDir)
	{
		bFound |= ConfigFile.Combine(GetDestIniFilename(IniName, Platform, GeneratedConfigDir));
	}
	ConfigFile.Dirty = false;
	return bFound;
}

bool FConfigCacheIni::LoadLocalIniFile(FConfigFile& ConfigFile, const TCHAR* IniName, bool bIsBaseIniName, const TCHAR* Platform, bool bForceReload)
{
	const FString EngineConfig = FPaths::EngineConfigDir();
	const FString SourceConfig = FPaths::SourceConfigDir();
	const FString Generated = FPaths::GeneratedConfigDir();
	return LoadExternalIniFile(ConfigFile, IniName, *EngineConfig, *SourceConfig, bIsBaseIniName, Platform, bForceReload, false, true, *Generated);
}

bool FConfigCacheIni::LoadLayers(FConfigFile& File, const FString& BaseIniName) const
{
	if (Type != EConfigCacheType::DiskBacked || bAreFileOperationsDisabled)
	{
		File.Empty();
		File.Name = FName(*BaseIniName);
		return false;
	}
	return LoadLocalIniFile(File, *BaseIniName, true);
}

bool FConfigCacheIni::LoadGlobalIniFile(FString& OutFinalIniFilename, const TCHAR* BaseIniName, const TCHAR* Platform, bool bForceReload)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	OutFinalIniFilename = GetDestIniFilename(BaseIniName, Platform, nullptr);
	KnownBaseNames.Add(OutFinalIniFilename, BaseIniName);
	if (!bForceReload && Files.Contains(OutFinalIniFilename))
	{
		return true;
	}
	FConfigFile File;
	LoadLayers(File, BaseIniName);
	Files.Add(OutFinalIniFilename, File);
	return true;
}

FString FConfigCacheIni::ResolveFilename(const FString& Filename) const
{
	if (!Filename.Contains(TEXT("/")) && !Filename.Contains(TEXT("\\")) && !Filename.Contains(TEXT(".")))
	{
		// A short name such as "Editor" stands for the engine config file of that name.
		for (const auto& Known : KnownBaseNames)
		{
			if (Known.Value == Filename)
			{
				return Known.Key;
			}
		}
	}
	FString Normalized = Filename;
	FPaths::NormalizeFilename(Normalized);
	return Normalized;
}

FConfigFile* FConfigCacheIni::FindConfigFile(const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return Files.Find(ResolveFilename(Filename));
}

FConfigFile* FConfigCacheIni::Find(const FString& InFilename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (InFilename.IsEmpty())
	{
		return nullptr;
	}
	const FString Filename = ResolveFilename(InFilename);
	if (FConfigFile* Found = Files.Find(Filename))
	{
		return Found;
	}
	if (const FString* BaseName = KnownBaseNames.Find(Filename))
	{
		FConfigFile File;
		LoadLayers(File, *BaseName);
		return &Files.Add(Filename, File);
	}
	if (Type == EConfigCacheType::DiskBacked && !bAreFileOperationsDisabled && FPaths::FileExists(Filename))
	{
		FConfigFile File;
		File.Read(Filename);
		File.Name = FName(*FPaths::GetBaseFilename(Filename));
		return &Files.Add(Filename, File);
	}
	return nullptr;
}

FConfigFile* FConfigCacheIni::FindOrCreate(const FString& InFilename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (InFilename.IsEmpty())
	{
		return nullptr;
	}
	if (FConfigFile* Found = Find(InFilename))
	{
		return Found;
	}
	FConfigFile File;
	File.Name = FName(*FPaths::GetBaseFilename(InFilename));
	return &Files.Add(ResolveFilename(InFilename), File);
}

FConfigFile& FConfigCacheIni::Add(const FString& Filename, const FConfigFile& File)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return Files.Add(ResolveFilename(Filename), File);
}

bool FConfigCacheIni::Remove(const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return Files.Remove(ResolveFilename(Filename)) > 0;
}

TArray<FString> FConfigCacheIni::GetFilenames()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	TArray<FString> Names;
	Files.GetKeys(Names);
	return Names;
}

void FConfigCacheIni::LoadFile(const FString& InFilename, const FConfigFile* Fallback, const TCHAR* PlatformString)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FString Filename = ResolveFilename(InFilename);
	FConfigFile File;
	if (Type == EConfigCacheType::DiskBacked && FPaths::FileExists(Filename))
	{
		File.Read(Filename);
	}
	else if (Fallback)
	{
		File = *Fallback;
	}
	File.Name = FName(*FPaths::GetBaseFilename(Filename));
	Files.Add(Filename, File);
}

void FConfigCacheIni::UnloadFile(const FString& Filename)
{
	Remove(Filename);
}

void FConfigCacheIni::Dirty(const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindConfigFile(Filename))
	{
		File->Dirty = true;
	}
}

void FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FString Only = Filename.IsEmpty() ? FString() : ResolveFilename(Filename);
	TArray<FString> Flushed;
	for (auto& Pair : Files)
	{
		if (!Only.IsEmpty() && Pair.Key != Only)
		{
			continue;
		}
		if (Pair.Value.Dirty && !Pair.Value.NoSave && Type == EConfigCacheType::DiskBacked && !bAreFileOperationsDisabled)
		{
			Pair.Value.Write(Pair.Key);
		}
		Flushed.Add(Pair.Key);
	}
	if (bRemoveFromCache)
	{
		for (const FString& Name : Flushed)
		{
			Files.Remove(Name);
		}
	}
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = Find(Filename);
	return File && File->GetString(Section, Key, Value);
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = Find(Filename);
	return File && File->GetBool(Section, Key, Value);
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = Find(Filename);
	return File && File->GetInt(Section, Key, Value);
}

bool FConfigCacheIni::GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = Find(Filename);
	return File && File->GetInt64(Section, Key, Value);
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = Find(Filename);
	return File && File->GetFloat(Section, Key, Value);
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = Find(Filename);
	return File && File->GetDouble(Section, Key, Value);
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutArr, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	OutArr.Empty();
	const FConfigFile* File = Find(Filename);
	return File ? File->GetArray(Section, Key, OutArr) : 0;
}

int32 FConfigCacheIni::GetSingleLineArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutArr, const FString& Filename)
{
	OutArr.Empty();
	FString Text;
	if (GetString(Section, Key, Text, Filename))
	{
		Text.ParseIntoArrayWS(OutArr);
	}
	return OutArr.Num();
}

bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	Result.Empty();
	const FConfigFile* File = Find(Filename);
	const FConfigSection* Found = File ? File->FindSection(Section) : nullptr;
	if (!Found)
	{
		return false;
	}
	for (const FConfigSection::FPair& Pair : *Found)
	{
		Result.Add(Pair.Key.ToString() + TEXT("=") + Pair.Value.GetValue());
	}
	return true;
}

const FConfigSection* FConfigCacheIni::GetSection(const TCHAR* Section, const bool Force, const FString& Filename)
{
	return GetSectionPrivate(Section, Force, true, Filename);
}

FConfigSection* FConfigCacheIni::GetSectionPrivate(const TCHAR* Section, const bool Force, const bool Const, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = Force ? FindOrCreate(Filename) : Find(Filename);
	if (!File)
	{
		return nullptr;
	}
	FConfigSection* Found = File->FindSection(Section);
	if (!Found && Force)
	{
		Found = &File->FindOrAddSection(Section);
	}
	if (Found && !Const)
	{
		File->Dirty = true;
	}
	return Found;
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = Find(Filename);
	return File && File->DoesSectionExist(Section);
}

TArray<FString> FConfigCacheIni::GetSectionNames(const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = Find(Filename);
	return File ? File->GetSectionNames() : TArray<FString>();
}

FString FConfigCacheIni::GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	FString Result;
	GetString(Section, Key, Result, Filename);
	return Result;
}

FString FConfigCacheIni::GetStringOrDefault(const TCHAR* Section, const TCHAR* Key, const FString& DefaultValue, const FString& Filename)
{
	FString Result;
	return GetString(Section, Key, Result, Filename) ? Result : DefaultValue;
}

bool FConfigCacheIni::GetBoolOrDefault(const TCHAR* Section, const TCHAR* Key, bool DefaultValue, const FString& Filename)
{
	bool Result = DefaultValue;
	return GetBool(Section, Key, Result, Filename) ? Result : DefaultValue;
}

int32 FConfigCacheIni::GetIntOrDefault(const TCHAR* Section, const TCHAR* Key, int32 DefaultValue, const FString& Filename)
{
	int32 Result = DefaultValue;
	return GetInt(Section, Key, Result, Filename) ? Result : DefaultValue;
}

float FConfigCacheIni::GetFloatOrDefault(const TCHAR* Section, const TCHAR* Key, float DefaultValue, const FString& Filename)
{
	float Result = DefaultValue;
	return GetFloat(Section, Key, Result, Filename) ? Result : DefaultValue;
}

double FConfigCacheIni::GetDoubleOrDefault(const TCHAR* Section, const TCHAR* Key, double DefaultValue, const FString& Filename)
{
	double Result = DefaultValue;
	return GetDouble(Section, Key, Result, Filename) ? Result : DefaultValue;
}

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindOrCreate(Filename))
	{
		File->SetString(Section, Key, Value);
	}
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"), Filename);
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	SetString(Section, Key, *FString::Printf(TEXT("%d"), Value), Filename);
}

void FConfigCacheIni::SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value, const FString& Filename)
{
	SetString(Section, Key, *FString::Printf(TEXT("%lld"), static_cast<long long>(Value)), Filename);
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	SetString(Section, Key, *FString::Printf(TEXT("%f"), static_cast<double>(Value)), Filename);
}

void FConfigCacheIni::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename)
{
	SetString(Section, Key, *FString::Printf(TEXT("%f"), Value), Filename);
}

void FConfigCacheIni::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindOrCreate(Filename))
	{
		File->SetArray(Section, Key, Value);
	}
}

void FConfigCacheIni::SetSingleLineArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename)
{
	SetString(Section, Key, *FString::Join(Value, TEXT(" ")), Filename);
}

bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = Find(Filename);
	return File && File->RemoveKey(Section, Key);
}

bool FConfigCacheIni::EmptySection(const TCHAR* Section, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = Find(Filename);
	FConfigSection* Found = File ? File->FindSection(Section) : nullptr;
	if (!Found)
	{
		return false;
	}
	if (Found->Num() > 0)
	{
		Found->Empty();
		File->Dirty = true;
	}
	return true;
}

bool FConfigCacheIni::EmptySectionsMatchingString(const TCHAR* SectionString, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = Find(Filename);
	if (!File || !SectionString)
	{
		return false;
	}
	bool bEmptied = false;
	for (auto& Pair : *File)
	{
		if (Pair.Key.Contains(SectionString) && Pair.Value.Num() > 0)
		{
			Pair.Value.Empty();
			bEmptied = true;
		}
	}
	if (bEmptied)
	{
		File->Dirty = true;
	}
	return bEmptied;
}
