# Reads the per-thread profiles of one callgrind run (--separate-threads=yes) and prints
# "key value" lines over all of them:
#   ir_main       instructions of the main thread;
#   ir_all        instructions of every thread but the sound mixer's;
#   ir_sound      instructions of the sound mixer's thread: it mixes so many samples a second of
#                 wall-clock time, and under callgrind a frame lasts about a second, so it is left
#                 out of ir_all (the thread whose own cost lies mostly in the OpenAL library);
#   size_queries  calls of glfwGetWindowSize and glfwGetFramebufferSize;
#   x_round_trips calls of _XReply (Xlib waiting for a reply of the X server);
#   gl_calls      calls from the program (-v program=PATH) into the GL libraries or into the
#                 entry points the GL dispatch library writes at run time (an unnamed object).
# With -v sites=FILE, the GL calls per frame (-v frames=N) are also written there by calling
# function, most first.
# Names are compressed in the profiles: "(id) name" the first time, "(id)" after.

function expand(text, table,   id, rest) {
	if (match(text, /^\([0-9]+\)/)) {
		id = substr(text, 1, RLENGTH)
		rest = substr(text, RLENGTH + 2)
		if (rest != "") {
			table[FILENAME, id] = rest
		}
		return table[FILENAME, id]
	}
	return text
}

function isGL(object) {
	return object == "???" || object ~ /\/lib(GL|OpenGL|GLdispatch|glapi|GLX)[^\/]*\.so/
}

# The thread's figures, once its file is read.
function endThread() {
	if (threadFile == "") {
		return
	}
	biggest = ""
	for (object in self) {
		if (biggest == "" || self[object] > self[biggest]) {
			biggest = object
		}
	}
	if (thread == 1) {
		irMain += threadIr
	}
	if (biggest ~ /libopenal/) {
		irSound += threadIr
	} else {
		irAll += threadIr
	}
	delete self
	threadIr = 0
}

FNR == 1 {
	endThread()
	threadFile = FILENAME
	thread = 0
}
/^thread: / { thread = $2 + 0; next }
/^totals: / { threadIr = $2 + 0; next }
/^ob=/ { ob = expand(substr($0, 4), objects); cob = ob; next }
/^cob=/ { cob = expand(substr($0, 5), objects); next }
/^fn=/ { fn = expand(substr($0, 4), functions); cob = ob; next }
/^cfn=/ { cfn = expand(substr($0, 5), functions); next }
/^calls=/ {
	split(substr($0, 7), field, " ")
	count = field[1] + 0
	if (cfn == "glfwGetWindowSize" || cfn == "glfwGetFramebufferSize") {
		sizeQueries += count
	}
	if (cfn == "_XReply") {
		roundTrips += count
	}
	if (index(ob, program) && ob != "???" && isGL(cob)) {
		glCalls += count
		glSites[fn] += count
	}
	cob = ob
	# The next cost line is the call's inclusive cost, not this function's own.
	callCost = 1
	next
}
/^[0-9+*-]/ {
	if (callCost) {
		callCost = 0
	} else {
		self[ob] += $2
	}
}

END {
	endThread()
	printf "ir_main %.0f\nir_all %.0f\nir_sound %.0f\n", irMain, irAll, irSound
	printf "size_queries %.0f\nx_round_trips %.0f\ngl_calls %.0f\n", sizeQueries, roundTrips, glCalls
	if (sites != "") {
		for (site in glSites) {
			printf "%.1f %s\n", glSites[site] / (frames > 0 ? frames : 1), site | "sort -rn > \"" sites "\""
		}
	}
}
