// File steps shared by the archive index and the archive data files (not for other
// modules): DOS paths to host paths, reading a whole file, and replacing a file so that
// whenever the program stops the old or the new file is there whole. A replacement is
// written to a temporary file in the same folder, synced, renamed over the old file, and the
// rename is made durable.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "service/pc/hostfs.h"

namespace zd418::arcfile {

// The host path of a DOS path; false (err set to an errno) when it cannot be resolved.
bool hostPath(std::string_view dosPath, std::string& host, int& err);
// The whole file: 0, or the errno of the failed step.
int readAll(HostFs& fs, const std::string& host, std::vector<std::uint8_t>& bytes);
// The size of a file: -1 (err set) when it cannot be opened or its size read.
long long fileSize(HostFs& fs, const std::string& host, int& err);
// Replaces host by bytes: 0, or the errno of the failed step (the old file is then kept).
// beforeBlock, when set, is called with each block's file position before the block of
// blockSize bytes is written.
int replaceFile(HostFs& fs, const std::string& host, std::span<const std::uint8_t> bytes,
                std::size_t blockSize = 0,
                const std::function<void(std::size_t position)>& beforeBlock = {});

// The screen services, through the hooks where they are set.
void keybar(int bar);
void showmsg(int n);
void showprompt(int n);
void messageArea(const std::string& line1, const std::string& line2);
void delay(std::uint16_t ms);
void errorReport(const std::string& text);
bool repeater();

}  // namespace zd418::arcfile
