// The HTTP settings read when a request starts: time-outs, encodings, buffer size, trusted certificate authorities,
// connection redirects.
#pragma once

#include "CoreMinimal.h"

struct FHttpStandInConfig
{
	float ConnectionTimeoutSeconds = 60.0f;
	float TotalTimeoutSeconds = 0.0f;
	bool bAcceptCompressedContent = true;
	int32 BufferSize = 64 * 1024;
	FString CACertificateFile;
	TArray<FString> ConnectTo;

	/** From the Engine ini, then the Editor ini (whose values win; ConnectTo entries of both apply). */
	static FHttpStandInConfig Read();
};
