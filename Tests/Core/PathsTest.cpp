// FPaths: path string functions (tables of cases) and the project folders.
#include "CoreTestTempDir.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
	// Restores the project file after a test that set one.
	struct FProjectFileGuard
	{
		FString Saved = FPaths::GetProjectFilePath();
		~FProjectFileGuard() { FPaths::SetProjectFilePath(Saved); }
	};

	FString WorkingDir()
	{
		char Buffer[4096];
		return FString(UTF8_TO_TCHAR(getcwd(Buffer, sizeof(Buffer))));
	}
}

TEST(Paths, CollapseRelativeDirectories)
{
	const struct
	{
		const TCHAR* Input;
		bool bResult;
		const TCHAR* Expected;
	} Cases[] = {
		{TEXT("A/B/../C"), true, TEXT("A/C")},
		{TEXT("A/B/../../C"), true, TEXT("C")},
		{TEXT("A/B/C/../../D/E"), true, TEXT("A/D/E")},
		{TEXT("/A/B/../C/"), true, TEXT("/A/C/")},
		{TEXT("A/B/.."), true, TEXT("A")},
		{TEXT("A/B/../"), true, TEXT("A/")},
		{TEXT("./A/./B"), true, TEXT("A/B")},
		{TEXT("A/./B/./"), true, TEXT("A/B/")},
		{TEXT("/A/.."), true, TEXT("/")},
		{TEXT("A/.."), true, TEXT("")},
		{TEXT("C:/A/../B"), true, TEXT("C:/B")},
		{TEXT("/Game/Maps/Level.umap"), true, TEXT("/Game/Maps/Level.umap")},
		{TEXT("A/..B/C"), true, TEXT("A/..B/C")},
		{TEXT(""), true, TEXT("")},
		// Climbing above the start fails and leaves the path as it was.
		{TEXT(".."), false, TEXT("..")},
		{TEXT("../A"), false, TEXT("../A")},
		{TEXT("A/../../B"), false, TEXT("A/../../B")},
		{TEXT("/.."), false, TEXT("/..")},
		{TEXT("/A/../../B"), false, TEXT("/A/../../B")},
		{TEXT("C:/A/../.."), false, TEXT("C:/A/../..")},
	};
	for (const auto& Case : Cases)
	{
		FString Path(Case.Input);
		EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Case.bResult) << FString(Case.Input);
		EXPECT_TRUE(Path.Equals(Case.Expected, ESearchCase::CaseSensitive)) << FString(Case.Input) << " -> " << Path;
	}
}

TEST(Paths, Combine)
{
	const FString Name(TEXT("Chair.uasset"));
	const struct
	{
		FString Result;
		const TCHAR* Expected;
	} Cases[] = {
		{FPaths::Combine(TEXT("A"), TEXT("B")), TEXT("A/B")},
		{FPaths::Combine(TEXT("A/"), TEXT("B")), TEXT("A/B")},
		{FPaths::Combine(TEXT("A"), TEXT("/B")), TEXT("A/B")},
		{FPaths::Combine(TEXT("A/"), TEXT("/B")), TEXT("A/B")},
		{FPaths::Combine(TEXT("/Root"), TEXT("Content"), Name), TEXT("/Root/Content/Chair.uasset")},
		{FPaths::Combine(FString(TEXT("Dir")), FString(TEXT("Sub")), TEXT("f.txt")), TEXT("Dir/Sub/f.txt")},
		{FPaths::Combine(TEXT(""), TEXT("B")), TEXT("B")},
		{FPaths::Combine(TEXT("A"), TEXT("")), TEXT("A/")},
		{FPaths::Combine(TEXT("A")), TEXT("A")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_TRUE(Case.Result.Equals(Case.Expected, ESearchCase::CaseSensitive)) << Case.Result << " expected " << FString(Case.Expected);
	}
}

TEST(Paths, GetExtension)
{
	const struct
	{
		const TCHAR* Path;
		bool bIncludeDot;
		const TCHAR* Expected;
	} Cases[] = {
		{TEXT("a/b/c.txt"), false, TEXT("txt")},
		{TEXT("a/b/c.txt"), true, TEXT(".txt")},
		{TEXT("archive.tar.gz"), false, TEXT("gz")},
		{TEXT("a/b.c/d"), false, TEXT("")},
		{TEXT("a\\b.c\\d.Z9pak"), false, TEXT("Z9pak")},
		{TEXT("noext"), true, TEXT("")},
		{TEXT(".gitignore"), false, TEXT("gitignore")},
		{TEXT("dir/"), false, TEXT("")},
		{TEXT("trailing."), true, TEXT(".")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_TRUE(FPaths::GetExtension(Case.Path, Case.bIncludeDot).Equals(Case.Expected, ESearchCase::CaseSensitive)) << FString(Case.Path);
	}
}

TEST(Paths, GetBaseFilename)
{
	const struct
	{
		const TCHAR* Path;
		bool bRemovePath;
		const TCHAR* Expected;
	} Cases[] = {
		{TEXT("a/b/c.txt"), true, TEXT("c")},
		{TEXT("a/b/c.txt"), false, TEXT("a/b/c")},
		{TEXT("a/b.c/d"), true, TEXT("d")},
		{TEXT("a/b.c/d"), false, TEXT("a/b.c/d")},
		{TEXT("archive.tar.gz"), true, TEXT("archive.tar")},
		{TEXT("/Demo/Demo.uproject"), true, TEXT("Demo")},
		{TEXT(".gitignore"), true, TEXT("")},
		{TEXT("dir/"), true, TEXT("")},
		{TEXT("C:\\Dir\\File.ext"), true, TEXT("File")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_TRUE(FPaths::GetBaseFilename(Case.Path, Case.bRemovePath).Equals(Case.Expected, ESearchCase::CaseSensitive)) << FString(Case.Path);
	}
}

TEST(Paths, PathParts)
{
	const struct
	{
		const TCHAR* Path;
		const TCHAR* Clean;
		const TCHAR* Dir;
		const TCHAR* Leaf;
	} Cases[] = {
		{TEXT("a/b/c.txt"), TEXT("c.txt"), TEXT("a/b"), TEXT("c.txt")},
		{TEXT("a/b/"), TEXT(""), TEXT("a/b"), TEXT("b")},
		{TEXT("file"), TEXT("file"), TEXT(""), TEXT("file")},
		{TEXT("/root.txt"), TEXT("root.txt"), TEXT(""), TEXT("root.txt")},
		{TEXT("a\\b\\c"), TEXT("c"), TEXT("a\\b"), TEXT("c")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_TRUE(FPaths::GetCleanFilename(Case.Path).Equals(Case.Clean, ESearchCase::CaseSensitive)) << FString(Case.Path);
		EXPECT_TRUE(FPaths::GetPath(Case.Path).Equals(Case.Dir, ESearchCase::CaseSensitive)) << FString(Case.Path);
		EXPECT_TRUE(FPaths::GetPathLeaf(Case.Path).Equals(Case.Leaf, ESearchCase::CaseSensitive)) << FString(Case.Path);
	}

	FString Dir, Base, Ext;
	FPaths::Split(TEXT("/Project/Content/Chair.uasset"), Dir, Base, Ext);
	EXPECT_EQ(Dir, FString(TEXT("/Project/Content")));
	EXPECT_EQ(Base, FString(TEXT("Chair")));
	EXPECT_EQ(Ext, FString(TEXT("uasset")));
}

TEST(Paths, ChangeAndSetExtension)
{
	const struct
	{
		const TCHAR* Path;
		const TCHAR* NewExtension;
		const TCHAR* Changed;
		const TCHAR* Set;
	} Cases[] = {
		{TEXT("a/b.txt"), TEXT("json"), TEXT("a/b.json"), TEXT("a/b.json")},
		{TEXT("a/b.txt"), TEXT(".json"), TEXT("a/b.json"), TEXT("a/b.json")},
		{TEXT("a/b"), TEXT("json"), TEXT("a/b"), TEXT("a/b.json")},
		{TEXT("a.d/b"), TEXT("json"), TEXT("a.d/b"), TEXT("a.d/b.json")},
		{TEXT("a/b.tar.gz"), TEXT("zip"), TEXT("a/b.tar.zip"), TEXT("a/b.tar.zip")},
		{TEXT("a/b.txt"), TEXT(""), TEXT("a/b"), TEXT("a/b")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_TRUE(FPaths::ChangeExtension(Case.Path, Case.NewExtension).Equals(Case.Changed, ESearchCase::CaseSensitive)) << FString(Case.Path);
		EXPECT_TRUE(FPaths::SetExtension(Case.Path, Case.NewExtension).Equals(Case.Set, ESearchCase::CaseSensitive)) << FString(Case.Path);
	}
}

TEST(Paths, RelativeAndNormalized)
{
	const struct
	{
		const TCHAR* Path;
		bool bRelative;
	} RelativeCases[] = {
		{TEXT("/usr/lib"), false}, {TEXT("C:/Windows"), false}, {TEXT("\\\\server\\share"), false},
		{TEXT("Content/Maps"), true}, {TEXT("../Up"), true}, {TEXT("./Here"), true}, {TEXT(""), true},
	};
	for (const auto& Case : RelativeCases)
	{
		EXPECT_EQ(FPaths::IsRelative(Case.Path), Case.bRelative) << FString(Case.Path);
	}

	const struct
	{
		const TCHAR* Path;
		const TCHAR* File;
		const TCHAR* Directory;
	} NormalizeCases[] = {
		{TEXT("a\\b\\c"), TEXT("a/b/c"), TEXT("a/b/c")},
		{TEXT("a/b/"), TEXT("a/b/"), TEXT("a/b")},
		{TEXT("/"), TEXT("/"), TEXT("/")},
		{TEXT("C:\\"), TEXT("C:/"), TEXT("C:/")},
	};
	for (const auto& Case : NormalizeCases)
	{
		FString File(Case.Path), Directory(Case.Path);
		FPaths::NormalizeFilename(File);
		FPaths::NormalizeDirectoryName(Directory);
		EXPECT_TRUE(File.Equals(Case.File, ESearchCase::CaseSensitive)) << FString(Case.Path);
		EXPECT_TRUE(Directory.Equals(Case.Directory, ESearchCase::CaseSensitive)) << FString(Case.Path);
	}

	FString Slashes(TEXT("//a///b//c/"));
	FPaths::RemoveDuplicateSlashes(Slashes);
	EXPECT_EQ(Slashes, FString(TEXT("/a/b/c/")));
}

TEST(Paths, ConvertRelativePathToFull)
{
	const struct
	{
		const TCHAR* Base;
		const TCHAR* Path;
		const TCHAR* Expected;
	} Cases[] = {
		{TEXT("/work/Project/"), TEXT("Content/Chair.uasset"), TEXT("/work/Project/Content/Chair.uasset")},
		{TEXT("/work/Project"), TEXT("../Other/x.txt"), TEXT("/work/Other/x.txt")},
		{TEXT("/work/Project/"), TEXT("/abs/path.txt"), TEXT("/abs/path.txt")},
		{TEXT("/work/Project/"), TEXT("a\\b\\..\\c"), TEXT("/work/Project/a/c")},
		{TEXT("/work/"), TEXT("Plugins/"), TEXT("/work/Plugins/")},
		{TEXT("/"), TEXT(".."), TEXT("/..")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(FPaths::ConvertRelativePathToFull(Case.Base, Case.Path), FString(Case.Expected)) << FString(Case.Path);
	}
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(FString(TEXT("Sub/File.txt"))), WorkingDir() / TEXT("Sub/File.txt"));
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(FString(TEXT("/already/full"))), FString(TEXT("/already/full")));
}

TEST(Paths, MakePathRelativeTo)
{
	const struct
	{
		const TCHAR* Path;
		const TCHAR* RelativeTo;
		const TCHAR* Expected;
	} Cases[] = {
		{TEXT("/a/b/c.txt"), TEXT("/a/d/"), TEXT("../b/c.txt")},
		{TEXT("/a/b/c.txt"), TEXT("/a/d/e.txt"), TEXT("../b/c.txt")},
		{TEXT("/a/b/c.txt"), TEXT("/a/b/"), TEXT("c.txt")},
		{TEXT("/a/b/"), TEXT("/a/"), TEXT("b/")},
		{TEXT("/x/y"), TEXT("/a/b/"), TEXT("../../x/y")},
	};
	for (const auto& Case : Cases)
	{
		FString Path(Case.Path);
		EXPECT_TRUE(FPaths::MakePathRelativeTo(Path, Case.RelativeTo)) << FString(Case.Path);
		EXPECT_EQ(Path, FString(Case.Expected)) << FString(Case.Path);
	}
	FString OtherDrive(TEXT("D:/data/file"));
	EXPECT_FALSE(FPaths::MakePathRelativeTo(OtherDrive, TEXT("C:/data/")));
	EXPECT_EQ(OtherDrive, FString(TEXT("D:/data/file")));
}

TEST(Paths, SamePathAndUnderDirectory)
{
	const struct
	{
		const TCHAR* A;
		const TCHAR* B;
		bool bSame;
		bool bAUnderB;
	} Cases[] = {
		{TEXT("/p/Content/"), TEXT("/p/Content"), true, true},
		{TEXT("/p/Content/../Content/x"), TEXT("/p/Content/x"), true, true},
		{TEXT("/p/Content/Maps/A.umap"), TEXT("/p/Content"), false, true},
		{TEXT("/p/ContentOld/A.umap"), TEXT("/p/Content"), false, false},
		{TEXT("/p/content"), TEXT("/p/Content"), false, false},
		{TEXT("/p"), TEXT("/"), false, true},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(FPaths::IsSamePath(Case.A, Case.B), Case.bSame) << FString(Case.A) << " vs " << FString(Case.B);
		EXPECT_EQ(FPaths::IsUnderDirectory(Case.A, Case.B), Case.bAUnderB) << FString(Case.A) << " under " << FString(Case.B);
	}
}

TEST(Paths, ValidFileNames)
{
	EXPECT_EQ(FPaths::MakeValidFileName(TEXT("a:b*c?d\"e<f>g|h/i\\j")), FString(TEXT("abcdefghij")));
	EXPECT_EQ(FPaths::MakeValidFileName(TEXT("Chair: Oak/Ash"), '_'), FString(TEXT("Chair_ Oak_Ash")));
	EXPECT_EQ(FPaths::MakeValidFileName(TEXT("Grüße 世界")), FString(TEXT("Grüße 世界")));
}

TEST(Paths, ProjectFoldersFollowTheProjectFile)
{
	FProjectFileGuard Guard;
	FPaths::SetProjectFilePath(TEXT("/srv/Projects/Demo/Demo.uproject"));
	EXPECT_EQ(FPaths::GetProjectFilePath(), FString(TEXT("/srv/Projects/Demo/Demo.uproject")));
	EXPECT_TRUE(FPaths::IsProjectFilePathSet());
	const struct
	{
		FString Actual;
		const TCHAR* Expected;
	} Cases[] = {
		{FPaths::ProjectDir(), TEXT("/srv/Projects/Demo/")},
		{FPaths::ProjectContentDir(), TEXT("/srv/Projects/Demo/Content/")},
		{FPaths::ProjectConfigDir(), TEXT("/srv/Projects/Demo/Config/")},
		{FPaths::ProjectSavedDir(), TEXT("/srv/Projects/Demo/Saved/")},
		{FPaths::ProjectPluginsDir(), TEXT("/srv/Projects/Demo/Plugins/")},
		{FPaths::ProjectIntermediateDir(), TEXT("/srv/Projects/Demo/Intermediate/")},
		{FPaths::ProjectLogDir(), TEXT("/srv/Projects/Demo/Saved/Logs/")},
		{FPaths::GeneratedConfigDir(), TEXT("/srv/Projects/Demo/Saved/Config/")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Case.Actual, FString(Case.Expected));
	}

	// A relative project path is made absolute.
	FPaths::SetProjectFilePath(TEXT("Rel/Demo.uproject"));
	EXPECT_EQ(FPaths::ProjectDir(), WorkingDir() / TEXT("Rel/"));

	FPaths::SetProjectFilePath(FString());
	EXPECT_FALSE(FPaths::IsProjectFilePathSet());
	EXPECT_EQ(FPaths::ProjectDir(), WorkingDir() + TEXT("/"));
	EXPECT_FALSE(FPaths::IsRelative(FPaths::EngineDir()));
	EXPECT_TRUE(FPaths::EngineDir().EndsWith(TEXT("/Engine/")));
}

TEST(Paths, ExistenceAndTempNames)
{
	FCoreTestTempDir Temp;
	ASSERT_TRUE(Temp.IsValid());
	const FString File = Temp / TEXT("present.txt");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *File));
	EXPECT_TRUE(FPaths::FileExists(File));
	EXPECT_FALSE(FPaths::DirectoryExists(File));
	EXPECT_TRUE(FPaths::DirectoryExists(Temp.Path()));
	EXPECT_FALSE(FPaths::FileExists(Temp.Path()));
	EXPECT_FALSE(FPaths::FileExists(Temp / TEXT("absent.txt")));

	const FString First = FPaths::CreateTempFilename(*Temp.Path(), TEXT("Z9_"), TEXT(".part"));
	const FString Second = FPaths::CreateTempFilename(*Temp.Path(), TEXT("Z9_"), TEXT(".part"));
	EXPECT_TRUE(First.StartsWith(Temp.Path() + TEXT("/Z9_")));
	EXPECT_TRUE(First.EndsWith(TEXT(".part")));
	EXPECT_EQ(FPaths::GetCleanFilename(First).Len(), 3 + 32 + 5);
	EXPECT_NE(First, Second);
	EXPECT_FALSE(FPaths::FileExists(First));
}
