00000000000060f0 <search_primes()>:
    60f0:      	pushq	%rbp
    60f1:      	pushq	%r15
    60f3:      	pushq	%r14
    60f5:      	pushq	%r13
    60f7:      	pushq	%r12
    60f9:      	pushq	%rbx
    60fa:      	pushq	%rax
    60fb:      	movl	$0x198e, %esi           # imm = 0x198E
    6100:      	movl	$0xfff3, %r13d          # imm = 0xFFF3
    6106:      	movabsq	$0x4000000000000000, %r10 # imm = 0x4000000000000000
    6110:      	leaq	0x1f1289(%rip), %r14    # 0x1f73a0 <base_primes>
    6117:      	movabsq	$0x5d4e8fb00bcbe61d, %r8 # imm = 0x5D4E8FB00BCBE61D
    6121:      	movabsq	$0xa7c5ac471b460, %r12  # imm = 0xA7C5AC471B460
    612b:      	movabsq	$0xa7c5ac471b46, %r11   # imm = 0xA7C5AC471B46
    6135:      	movl	$0xffe200df, %r15d      # imm = 0xFFE200DF
    613b:      	jmp	0x616b <search_primes()+0x7b>
    613d:      	nopl	(%rax)
    6140:      	addq	$0x1, %rsi
    6144:      	movq	%rsi, %rax
    6147:      	imulq	%r8, %rax
    614b:      	addq	%r12, %rax
    614e:      	rorq	$0x5, %rax
    6152:      	cmpq	%r11, %rax
    6155:      	jbe	0x6210 <search_primes()+0x120>
    615b:      	leaq	0x2(%r13), %rax
    615f:      	cmpq	%r15, %r13
    6162:      	movq	%rax, %r13
    6165:      	jae	0x624d <search_primes()+0x15d>
    616b:      	movl	$0x20, %eax
    6170:      	movq	%r13, %rbp
    6173:      	movq	%r10, %rdx
    6176:      	xorl	%ecx, %ecx
    6178:      	nopl	(%rax,%rax)
    6180:      	leaq	(%rcx,%rdx), %rdi
    6184:      	movq	%rbp, %rbx
    6187:      	subq	%rdi, %rbx
    618a:      	jge	0x619a <search_primes()+0xaa>
    618c:      	sarq	%rcx
    618f:      	shrq	$0x2, %rdx
    6193:      	addl	$-0x1, %eax
    6196:      	jne	0x6180 <search_primes()+0x90>
    6198:      	jmp	0x61b0 <search_primes()+0xc0>
    619a:      	addq	%rdx, %rdi
    619d:      	movq	%rdi, %rcx
    61a0:      	movq	%rbx, %rbp
    61a3:      	sarq	%rcx
    61a6:      	shrq	$0x2, %rdx
    61aa:      	addl	$-0x1, %eax
    61ad:      	jne	0x6180 <search_primes()+0x90>
    61af:      	nop
    61b0:      	xorl	%eax, %eax
    61b2:      	cmpq	%rcx, %rbp
    61b5:      	setg	%al
    61b8:      	addl	%eax, %ecx
    61ba:      	movl	0x4(%r14), %eax
    61be:      	cmpl	%ecx, %eax
    61c0:      	ja	0x6140 <search_primes()+0x50>
    61c6:      	movl	$0x8, %ebx
    61cb:      	nopl	(%rax,%rax)
    61d0:      	movl	%eax, %edi
    61d2:      	movq	%r13, %rax
    61d5:      	xorl	%edx, %edx
    61d7:      	divq	%rdi
    61da:      	testq	%rdx, %rdx
    61dd:      	je	0x615b <search_primes()+0x6b>
    61e3:      	cmpq	$0x6638, %rbx           # imm = 0x6638
    61ea:      	je	0x6140 <search_primes()+0x50>
    61f0:      	movl	(%r14,%rbx), %eax
    61f4:      	addq	$0x4, %rbx
    61f8:      	cmpl	%ecx, %eax
    61fa:      	jbe	0x61d0 <search_primes()+0xe0>
    61fc:      	jmp	0x6140 <search_primes()+0x50>
    6201:      	nopw	%cs:(%rax,%rax)
    620b:      	nopl	(%rax,%rax)
    6210:      	leaq	0x42e39(%rip), %rdi     # 0x49050 <template parameter object for SearchLimits{100000l, 1000000l, 15l, 4293001441l}>
    6217:      	movq	%r13, %rdx
    621a:      	movq	%r8, %rbx
    621d:      	movq	%r10, %r15
    6220:      	movq	%rsi, (%rsp)
    6224:      	movq	%r14, %rbp
    6227:      	movq	%r11, %r14
    622a:      	callq	0xd9f0 <checkpoint_ends_run(SearchLimits const&, long, long)>
    622f:      	movq	%r14, %r11
    6232:      	movq	%rbp, %r14
    6235:      	movq	(%rsp), %rsi
    6239:      	movq	%r15, %r10
    623c:      	movl	$0xffe200df, %r15d      # imm = 0xFFE200DF
    6242:      	movq	%rbx, %r8
    6245:      	testb	%al, %al
    6247:      	je	0x615b <search_primes()+0x6b>
    624d:      	addq	$0x8, %rsp
    6251:      	popq	%rbx
    6252:      	popq	%r12
    6254:      	popq	%r13
    6256:      	popq	%r14
    6258:      	popq	%r15
    625a:      	popq	%rbp
    625b:      	retq
    625c:      	nopl	(%rax)

0000000000006260 <search_primes_for_worker(WorkerProgress&)>:
    6260:      	pushq	%rbp
    6261:      	pushq	%r15
    6263:      	pushq	%r14
    6265:      	pushq	%r13
    6267:      	pushq	%r12
    6269:      	pushq	%rbx
    626a:      	pushq	%rax
    626b:      	movq	%rdi, (%rsp)
    626f:      	movl	$0x198e, %ebp           # imm = 0x198E
    6274:      	movl	$0xfff3, %r12d          # imm = 0xFFF3
    627a:      	movabsq	$0x4000000000000000, %r10 # imm = 0x4000000000000000
    6284:      	leaq	0x1f1115(%rip), %r14    # 0x1f73a0 <base_primes>
    628b:      	movabsq	$0x5d4e8fb00bcbe61d, %r8 # imm = 0x5D4E8FB00BCBE61D
    6295:      	movabsq	$0xa7c5ac471b460, %r13  # imm = 0xA7C5AC471B460
    629f:      	movabsq	$0xa7c5ac471b46, %r11   # imm = 0xA7C5AC471B46
    62a9:      	movl	$0xffe200df, %r15d      # imm = 0xFFE200DF
    62af:      	jmp	0x62ec <search_primes_for_worker(WorkerProgress&)+0x8c>
    62b1:      	nopw	%cs:(%rax,%rax)
    62bb:      	nopl	(%rax,%rax)
    62c0:      	addq	$0x1, %rbp
    62c4:      	movq	%rbp, %rax
    62c7:      	imulq	%r8, %rax
    62cb:      	addq	%r13, %rax
    62ce:      	rorq	$0x5, %rax
    62d2:      	cmpq	%r11, %rax
    62d5:      	jbe	0x6390 <search_primes_for_worker(WorkerProgress&)+0x130>
    62db:      	leaq	0x2(%r12), %rax
    62e0:      	cmpq	%r15, %r12
    62e3:      	movq	%rax, %r12
    62e6:      	jae	0x63cd <search_primes_for_worker(WorkerProgress&)+0x16d>
    62ec:      	movl	$0x20, %eax
    62f1:      	movq	%r12, %rbx
    62f4:      	movq	%r10, %rdx
    62f7:      	xorl	%ecx, %ecx
    62f9:      	nopl	(%rax)
    6300:      	leaq	(%rcx,%rdx), %rdi
    6304:      	movq	%rbx, %rsi
    6307:      	subq	%rdi, %rsi
    630a:      	jge	0x631a <search_primes_for_worker(WorkerProgress&)+0xba>
    630c:      	sarq	%rcx
    630f:      	shrq	$0x2, %rdx
    6313:      	addl	$-0x1, %eax
    6316:      	jne	0x6300 <search_primes_for_worker(WorkerProgress&)+0xa0>
    6318:      	jmp	0x6330 <search_primes_for_worker(WorkerProgress&)+0xd0>
    631a:      	addq	%rdx, %rdi
    631d:      	movq	%rdi, %rcx
    6320:      	movq	%rsi, %rbx
    6323:      	sarq	%rcx
    6326:      	shrq	$0x2, %rdx
    632a:      	addl	$-0x1, %eax
    632d:      	jne	0x6300 <search_primes_for_worker(WorkerProgress&)+0xa0>
    632f:      	nop
    6330:      	xorl	%eax, %eax
    6332:      	cmpq	%rcx, %rbx
    6335:      	setg	%al
    6338:      	addl	%eax, %ecx
    633a:      	movl	0x4(%r14), %eax
    633e:      	cmpl	%ecx, %eax
    6340:      	ja	0x62c0 <search_primes_for_worker(WorkerProgress&)+0x60>
    6346:      	movl	$0x8, %esi
    634b:      	nopl	(%rax,%rax)
    6350:      	movl	%eax, %edi
    6352:      	movq	%r12, %rax
    6355:      	xorl	%edx, %edx
    6357:      	divq	%rdi
    635a:      	testq	%rdx, %rdx
    635d:      	je	0x62db <search_primes_for_worker(WorkerProgress&)+0x7b>
    6363:      	cmpq	$0x6638, %rsi           # imm = 0x6638
    636a:      	je	0x62c0 <search_primes_for_worker(WorkerProgress&)+0x60>
    6370:      	movl	(%r14,%rsi), %eax
    6374:      	addq	$0x4, %rsi
    6378:      	cmpl	%ecx, %eax
    637a:      	jbe	0x6350 <search_primes_for_worker(WorkerProgress&)+0xf0>
    637c:      	jmp	0x62c0 <search_primes_for_worker(WorkerProgress&)+0x60>
    6381:      	nopw	%cs:(%rax,%rax)
    638b:      	nopl	(%rax,%rax)
    6390:      	movq	(%rsp), %rdi
    6394:      	leaq	0x42cb5(%rip), %rsi     # 0x49050 <template parameter object for SearchLimits{100000l, 1000000l, 15l, 4293001441l}>
    639b:      	movq	%rbp, %rdx
    639e:      	movq	%r12, %rcx
    63a1:      	movq	%r8, %rbx
    63a4:      	movq	%r10, %r14
    63a7:      	movq	%r11, %r15
    63aa:      	callq	0x12a60 <worker_checkpoint_ends(WorkerProgress&, SearchLimits const&, long, long)>
    63af:      	movq	%r15, %r11
    63b2:      	movl	$0xffe200df, %r15d      # imm = 0xFFE200DF
    63b8:      	movq	%r14, %r10
    63bb:      	leaq	0x1f0fde(%rip), %r14    # 0x1f73a0 <base_primes>
    63c2:      	movq	%rbx, %r8
    63c5:      	testb	%al, %al
    63c7:      	je	0x62db <search_primes_for_worker(WorkerProgress&)+0x7b>
    63cd:      	addq	$0x8, %rsp
    63d1:      	popq	%rbx
    63d2:      	popq	%r12
    63d4:      	popq	%r13
    63d6:      	popq	%r14
    63d8:      	popq	%r15
    63da:      	popq	%rbp
    63db:      	retq
    63dc:      	nopl	(%rax)

