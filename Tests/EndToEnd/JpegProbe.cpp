// Decodes a JPEG file completely with libjpeg-turbo and prints "<width>x<height>"; exits 1 when it does not decode.
#include <turbojpeg.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int ArgC, char** ArgV)
{
	if (ArgC != 2)
	{
		std::fprintf(stderr, "Usage: JpegProbe <file.jpg>\n");
		return 2;
	}
	std::ifstream File(ArgV[1], std::ios::binary);
	const std::vector<unsigned char> Data((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
	tjhandle Handle = tjInitDecompress();
	int Width = 0, Height = 0, Subsampling = 0, Colorspace = 0;
	if (Data.empty() || tjDecompressHeader3(Handle, Data.data(), Data.size(), &Width, &Height, &Subsampling, &Colorspace) != 0)
	{
		std::fprintf(stderr, "not a JPEG: %s\n", tjGetErrorStr2(Handle));
		return 1;
	}
	std::vector<unsigned char> Pixels(static_cast<size_t>(Width) * Height * 3);
	if (tjDecompress2(Handle, Data.data(), Data.size(), Pixels.data(), Width, 0, Height, TJPF_RGB, 0) != 0)
	{
		std::fprintf(stderr, "decode failed: %s\n", tjGetErrorStr2(Handle));
		return 1;
	}
	tjDestroy(Handle);
	std::printf("%dx%d\n", Width, Height);
	return 0;
}
