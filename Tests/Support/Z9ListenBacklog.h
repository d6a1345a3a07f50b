// ListenBacklog: the backlog of a listening TCP socket on a port, as the kernel reports it (ss).
#pragma once

#include <cstdio>
#include <string>

namespace Z9SocketTest
{
	/** The backlog of the socket listening on the port (ss: Send-Q of a listening socket); -1 when none is found. */
	inline int ListenBacklog(int Port)
	{
		const std::string Command = "ss -Hltn 'sport = :" + std::to_string(Port) + "'";
		FILE* Pipe = ::popen(Command.c_str(), "r");
		if (!Pipe)
		{
			return -1;
		}
		char Line[512] = {};
		const bool bRead = std::fgets(Line, sizeof(Line), Pipe) != nullptr;
		::pclose(Pipe);
		char State[32] = {};
		int ReceiveQueue = 0;
		int SendQueue = -1;
		return bRead && std::sscanf(Line, "%31s %d %d", State, &ReceiveQueue, &SendQueue) == 3 ? SendQueue : -1;
	}
}
