#pragma once

#include "CoreMinimal.h"

/** Brings catalog product packages (".z9pak" or plain zip) into the project's Content folder. */
struct Z9IMPORT_API FZ9PakImport
{
	FZ9PakImport() = default;
	FZ9PakImport(const FZ9PakImport&) = default;
	FZ9PakImport(FZ9PakImport&&) = default;
	FZ9PakImport& operator=(const FZ9PakImport&) = default;
	FZ9PakImport& operator=(FZ9PakImport&&) = default;

	/**
	 * Extracts the package at PakPath into Content, rescans "/Game", then (when OutExtractedFiles is given and
	 * not empty) stamps ProductId into the imported assets and runs the Substrate material remap.
	 *
	 * @param PakPath            the package file; its extension does not matter
	 * @param OutExtractedFiles  receives the destination of every file entry that was attempted (appended)
	 * @param OutError           receives the failure text when the call returns false
	 * @param ProductId          catalog identifier to stamp; empty for none
	 * @return true when at least one file entry was processed, written or not
	 */
	static bool ExtractZ9PakToContent(const FString& PakPath, TArray<FString>* OutExtractedFiles, FString* OutError, const FString& ProductId);

	/** Lets the user pick a ".z9pak" file, imports it and reports the outcome in a notification. */
	static void ImportPakDialog();
};
