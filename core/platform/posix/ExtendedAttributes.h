#pragma once

// Within platform/: what the POSIX side of RegularFile needs of the system beyond POSIX.
namespace RegularFile {

// Makes the extended attributes of the open file to (on Linux its ACL entries among them,
// system.posix_acl_access) those of the open file from: each of from's set, any other removed. False
// when the file system or the caller's rights refuse one of them. platform/linux/ answers with the
// system's calls; other systems copy nothing.
bool copyExtendedAttributes(int from, int to);

} // namespace RegularFile
